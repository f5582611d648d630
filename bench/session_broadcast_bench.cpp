// Eight participants of one session on loopback (this program hosting, seven
// copies of it joining) exchange 100,000 broadcast messages of 64 bytes: each
// sends 12,500 to all and receives the 87,500 of the others. Reported: the
// messages per second, the deliveries per second, the hosting program's CPU
// time, and beside them the same exchange through a plain relay of raw sockets
// (session_over_raw: the session's message rate over the relay's). Then an
// idle session (host and one participant) for 10 s: the host's CPU in percent
// of one core (idle_cpu_percent; the goal is below 1, idle_cpu_over_goal
// below 1). Last a host that has no descriptor left while a program waits to
// join, for 5 s: its CPU in milliseconds a second (no_descriptor_cpu_ms_per_s;
// the goal is at most 50, no_descriptor_cpu_over_goal at most 1), and whether
// the program gets in once descriptors are free (joined_after).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "network/session/net_session.h"
#include "network/session/session_commands.h"
#include "network/sockets/socket_layer.h"
#include "runtime/engine_state.h"
#include "tests/support/loopback.h"
#include "tests/network/session/session_programs.h"
#include "tests/support/program_copies.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kParticipants = 8;
constexpr int kMessages = 100000;
constexpr int kShare = kMessages / kParticipants;
constexpr int kExpected = kShare * (kParticipants - 1);
constexpr int kFrame = 7 + 64;
const std::string kText(64, 'm');

// ---- the session side ----

// Sends this participant's share to all and reads until the others' have come.
bool SessionExchange(uint16_t me) {
  int sent = 0, received = 0;
  const DynString text(kText.c_str());
  const auto give_up = Clock::now() + std::chrono::seconds(120);
  while (sent < kShare || received < kExpected) {
    for (int i = 0; i < 32 && sent < kShare; ++i, ++sent) {
      if (!NetSendMessage(me, 0, text)) return false;
    }
    bool any = false;
    while (!NetReadMessage(me).empty()) {
      ++received;
      any = true;
    }
    if (!any && sent == kShare) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (Clock::now() > give_up) return false;
  }
  return true;
}

// A joining copy: joins, registers, waits for the host's "go", exchanges.
int SessionParticipant(uint16_t port, bool exchange, int delayMs = 0) {
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  const uint16_t me = JoinHere(port) ? NetCreatePlayer(DynString("p")) : 0;
  if (me == 0) return 2;
  if (!exchange) {
    // The idle and late cases: stay until the host goes.
    while (NetIsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
  }
  while (NetReadMessage(me).empty()) {
    if (!NetIsRunning()) return 3;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return SessionExchange(me) ? 0 : 4;
}

// ---- the raw relay side ----

int RawConnect(uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = LoopbackAddress(port);
  for (int i = 0; i < 100; ++i) {
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  close(fd);
  return -1;
}

// A raw participant: one byte "go" from the relay, then its share out and
// the others' frames in.
bool RawExchange(int fd) {
  char go;
  if (recv(fd, &go, 1, MSG_WAITALL) != 1) return false;
  std::string frame(7, '\0');
  frame[0] = 3;
  frame[1] = 64;
  frame += kText;
  std::thread sender([&] {
    for (int i = 0; i < kShare; ++i) LoopbackSendAll(fd, frame.data(), frame.size());
  });
  std::vector<char> in(kFrame * 64);
  int64_t bytes = 0;
  while (bytes < static_cast<int64_t>(kExpected) * kFrame) {
    const ssize_t k = recv(fd, in.data(), in.size(), 0);
    if (k <= 0) break;
    bytes += k;
  }
  sender.join();
  return bytes == static_cast<int64_t>(kExpected) * kFrame;
}

int RawParticipant(uint16_t port) {
  const int fd = RawConnect(port);
  const bool ok = fd >= 0 && RawExchange(fd);
  if (fd >= 0) close(fd);
  return ok ? 0 : 5;
}

// The relay: every whole frame from one client goes to the seven others.
void Relay(int listener, std::atomic<bool>* done) {
  std::vector<int> clients;
  while (static_cast<int>(clients.size()) < kParticipants) {
    const int fd = accept(listener, nullptr, nullptr);
    if (fd < 0) return;
    clients.push_back(fd);
  }
  for (int fd : clients) LoopbackSendAll(fd, "g", 1);
  std::vector<std::string> pending(clients.size());
  std::vector<pollfd> polls(clients.size());
  while (!done->load()) {
    for (size_t i = 0; i < clients.size(); ++i) polls[i] = pollfd{clients[i], POLLIN, 0};
    if (poll(polls.data(), polls.size(), 100) <= 0) continue;
    for (size_t i = 0; i < clients.size(); ++i) {
      if (!(polls[i].revents & POLLIN)) continue;
      char buffer[kFrame * 64];
      const ssize_t k = recv(clients[i], buffer, sizeof buffer, 0);
      if (k <= 0) continue;
      pending[i].append(buffer, static_cast<size_t>(k));
      const size_t whole = pending[i].size() / kFrame * kFrame;
      for (size_t j = 0; j < clients.size(); ++j) {
        if (j != i) LoopbackSendAll(clients[j], pending[i].data(), whole);
      }
      pending[i].erase(0, whole);
    }
  }
  for (int fd : clients) close(fd);
}

// This process's CPU seconds a second over the next seconds, while it sleeps.
double CpuSecondsPerSecondOver(int seconds) {
  const double cpu0 = ProcessCpuSeconds();
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return (ProcessCpuSeconds() - cpu0) / std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- the copies ----

// A copy started with VT_COPY_ROLE runs its part before main and ends.
struct CopyRole {
  CopyRole() {
    std::string r;
    uint16_t p;
    if (!ProgramCopyRole(&r, &p)) return;
    if (r == "raw") _exit(RawParticipant(p));
    _exit(SessionParticipant(p, r == "session", r == "late" ? 500 : 0));
  }
} copyRole;

struct Exchange {
  double seconds = 0;
  double cpu = 0;
  bool ok = false;
};

Exchange SessionRun() {
  Exchange result;
  uint16_t port = 0;
  const uint16_t me = HostWithPlayerHere("host", &port);
  std::vector<pid_t> copies;
  for (int i = 1; i < kParticipants && me; ++i) copies.push_back(StartProgramCopy("session", port));
  if (me && AwaitPlayersHere(kParticipants)) {
    const double cpu0 = ProcessCpuSeconds();
    const auto start = Clock::now();
    NetSendMessage(me, 0, DynString("go"));
    result.ok = SessionExchange(me);
    result.ok &= WaitProgramCopies(copies);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.cpu = ProcessCpuSeconds() - cpu0;
  }
  for (pid_t pid : copies) kill(pid, SIGKILL);
  EndSessionHere(copies);
  return result;
}

Exchange RawRun() {
  Exchange result;
  uint16_t port = 0;
  const int listener = LoopbackListener(16, &port);
  std::atomic<bool> done{false};
  const double cpu0 = ProcessCpuSeconds();
  const auto start = Clock::now();
  std::thread relay(Relay, listener, &done);
  std::vector<pid_t> copies;
  for (int i = 1; i < kParticipants; ++i) copies.push_back(StartProgramCopy("raw", port));
  result.ok = RawParticipant(port) == 0;
  result.ok &= WaitProgramCopies(copies);
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  result.cpu = ProcessCpuSeconds() - cpu0;
  done = true;
  relay.join();
  close(listener);
  return result;
}

void BM_Broadcast8x100k(benchmark::State& state) {
  Exchange session, raw;
  for (auto _ : state) {
    session = SessionRun();
    raw = RawRun();
  }
  if (!session.ok || !raw.ok) {
    state.SkipWithError(session.ok ? "the raw exchange failed" : "the session exchange failed");
    return;
  }
  state.counters["session_msgs_per_s"] = kMessages / session.seconds;
  state.counters["session_deliveries_per_s"] = static_cast<double>(kMessages) * (kParticipants - 1) / session.seconds;
  state.counters["session_host_cpu_s"] = session.cpu;
  state.counters["raw_msgs_per_s"] = kMessages / raw.seconds;
  state.counters["raw_host_cpu_s"] = raw.cpu;
  state.counters["session_over_raw"] = raw.seconds / session.seconds;
}
BENCHMARK(BM_Broadcast8x100k)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleSession10s(benchmark::State& state) {
  double percent = 0;
  bool ok = false;
  for (auto _ : state) {
    uint16_t port = 0;
    ok = HostWithPlayerHere("host", &port) != 0;
    std::vector<pid_t> copies;
    if (ok) copies.push_back(StartProgramCopy("idle", port));
    ok = ok && AwaitPlayersHere(2);
    if (ok) percent = 100.0 * CpuSecondsPerSecondOver(10);
    EndSessionHere(copies);
  }
  if (!ok) state.SkipWithError("the idle session did not come together");
  state.counters["idle_cpu_percent"] = percent;
  state.counters["idle_cpu_over_goal"] = percent / 1.0;  // the goal: below 1% of a core
}
BENCHMARK(BM_IdleSession10s)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HostWithoutDescriptors5s(benchmark::State& state) {
  double msPerSecond = 0;
  bool joined = false;
  for (auto _ : state) {
    uint16_t port = 0;
    const bool ok = HostWithPlayerHere("host", &port) != 0;
    std::vector<pid_t> copies;
    if (ok) copies.push_back(StartProgramCopy("late", port));
    // From here no descriptor is to spare: the copy's connection waits to be
    // accepted and keeps the listening socket readable.
    rlimit held{};
    getrlimit(RLIMIT_NOFILE, &held);
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit none = held;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &none);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    msPerSecond = 1000.0 * CpuSecondsPerSecondOver(5);
    setrlimit(RLIMIT_NOFILE, &held);
    joined = ok && AwaitPlayersHere(2);
    EndSessionHere(copies);
  }
  if (!joined) state.SkipWithError("the waiting program did not get in once descriptors were free");
  state.counters["no_descriptor_cpu_ms_per_s"] = msPerSecond;
  state.counters["no_descriptor_cpu_over_goal"] = msPerSecond / 50.0;  // the goal: at most 50 ms a second
  state.counters["joined_after"] = joined ? 1 : 0;
}
BENCHMARK(BM_HostWithoutDescriptors5s)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
