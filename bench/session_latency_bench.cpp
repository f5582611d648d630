// Round trips of 32-byte messages through the message session, as a game
// exchanges moves: player A sends, player B answers at once, A reads the
// answer. Each case makes 2,000 timed round trips (after 200 untimed ones)
// beside a plain relay of raw TCP sockets making the same hops in the same
// run, and reports p50, p99 and the longest, in microseconds, of both.
//   BM_RoundTrip/TwoPrograms: this program hosts with A; a copy of it joins
//     with B. The relay: A and the relay here, B in a copy.
//   BM_RoundTrip/OneProgram: A and B both players of the hosting program. The
//     relay: A, B and the relay here.
// The goals: the session's p50 at most 3 times the relay's p50 plus 200 us
// (p50_over_goal below 1), its p99 under 2 ms (p99_over_goal below 1). The
// idle session's CPU is bench_session_broadcast_bench's idle_cpu_percent.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "network/session/net_session.h"
#include "network/session/session_commands.h"
#include "runtime/engine_state.h"
#include "tests/network/session/session_programs.h"
#include "tests/support/loopback.h"
#include "tests/support/program_copies.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUp = 200;
constexpr int kRoundTrips = 2000;
constexpr int kTextBytes = 32;
constexpr int kFrame = 7 + kTextBytes;  // what the relay carries: the session's packet size
const std::string kText(kTextBytes, 'm');

struct Figures {
  std::vector<double> us;  // one per timed round trip
  bool ok = false;
  double Percentile(double p) const {
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
  }
};

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Reads the player's next message, looking again at once until one came;
// false after 5 s or when the session ended.
bool Await(uint16_t player) {
  const auto give_up = Clock::now() + std::chrono::seconds(5);
  while (NetReadMessage(player).empty()) {
    if (Clock::now() > give_up || !NetIsRunning()) return false;
    std::this_thread::yield();
  }
  return true;
}

// Times round trips of A; answer() has the answer sent and read back.
template <typename RoundTrip>
Figures Measure(RoundTrip roundTrip) {
  Figures f;
  f.us.reserve(kRoundTrips);
  for (int i = 0; i < kWarmUp + kRoundTrips; ++i) {
    const auto start = Clock::now();
    if (!roundTrip()) return f;
    if (i >= kWarmUp) f.us.push_back(MicrosSince(start));
  }
  f.ok = true;
  return f;
}

// ---- raw sockets ----

bool ReceiveFrame(int fd, char* frame) { return recv(fd, frame, kFrame, MSG_WAITALL) == kFrame; }

int RawConnect(uint16_t port) {
  // Not handed to the copy: its end must close when this side closes it.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = LoopbackAddress(port);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The relay: whatever one of its two clients sends goes to the other, as it
// comes (the clients speak in whole frames).
void Relay(int listener, std::atomic<bool>* done) {
  int clients[2];
  for (int& fd : clients) {
    fd = accept(listener, nullptr, nullptr);
    if (fd < 0) return;
  }
  while (!done->load()) {
    pollfd polls[2] = {{clients[0], POLLIN, 0}, {clients[1], POLLIN, 0}};
    if (poll(polls, 2, 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (!(polls[i].revents & POLLIN)) continue;
      char buffer[4096];
      const ssize_t k = recv(clients[i], buffer, sizeof buffer, 0);
      if (k <= 0) {
        done->store(true);
        break;
      }
      LoopbackSendAll(clients[1 - i], buffer, static_cast<size_t>(k));
    }
  }
  for (int fd : clients) close(fd);
}

// The copy that plays B over raw sockets: every frame back at once.
int RawEcho(uint16_t port) {
  const int fd = RawConnect(port);
  if (fd < 0) return 5;
  char frame[kFrame];
  while (ReceiveFrame(fd, frame)) {
    if (!LoopbackSendAll(fd, frame, kFrame)) break;
  }
  close(fd);
  return 0;
}

Figures RawRun(bool bInCopy) {
  uint16_t port = 0;
  const int listener = LoopbackListener(4, &port);
  std::atomic<bool> done{false};
  std::thread relay(Relay, listener, &done);
  std::vector<pid_t> copies;
  const int a = RawConnect(port);
  int b = -1;
  if (bInCopy) {
    copies.push_back(StartProgramCopy("raw", port));
  } else {
    b = RawConnect(port);
  }
  char frame[kFrame] = {3, kTextBytes};
  Figures f = Measure([&] {
    if (!LoopbackSendAll(a, frame, kFrame)) return false;
    if (b >= 0 && !(ReceiveFrame(b, frame) && LoopbackSendAll(b, frame, kFrame))) return false;
    return ReceiveFrame(a, frame);
  });
  close(a);
  if (b >= 0) close(b);
  f.ok &= WaitProgramCopies(copies);
  done = true;
  relay.join();
  close(listener);
  return f;
}

// ---- the session ----

// The copy that plays B in the session: joins, registers, and answers every
// message to its sender at once until the host goes.
int SessionEcho(uint16_t port) {
  Engine().netSession = NetSessionNew();
  if (NetJoinSession(DynString("127.0.0.1"), port) != 1) return 2;
  const uint16_t me = NetCreatePlayer(DynString("B"));
  if (me == 0) return 2;
  while (NetIsRunning()) {
    const DynString text = NetReadMessage(me);
    if (text.empty()) {
      std::this_thread::yield();
      continue;
    }
    NetSendMessage(me, NetGetLastSender(), text);
  }
  return 0;
}

Figures SessionRun(bool bInCopy) {
  Figures f;
  uint16_t port = 0;
  const uint16_t a = HostWithPlayerHere("A", &port);
  uint16_t b = 0;
  std::vector<pid_t> copies;
  if (a && bInCopy) {
    copies.push_back(StartProgramCopy("session", port));
    b = AwaitPlayersHere(2) ? NetGetPlayerIdAt(1) : 0;
  } else if (a) {
    b = NetCreatePlayer(DynString("B"));
  }
  if (a && b) {
    const DynString text(kText.c_str());
    f = Measure([&] {
      if (!NetSendMessage(a, b, text)) return false;
      if (!bInCopy && !(Await(b) && NetSendMessage(b, a, text))) return false;
      return Await(a);
    });
  }
  f.ok &= EndSessionHere(copies);
  return f;
}

struct CopyRole {
  CopyRole() {
    std::string r;
    uint16_t p;
    if (ProgramCopyRole(&r, &p)) _exit(r == "raw" ? RawEcho(p) : SessionEcho(p));
  }
} copyRole;

void Report(benchmark::State& state, const Figures& session, const Figures& raw) {
  if (!session.ok || !raw.ok) {
    state.SkipWithError(session.ok ? "the raw round trips failed" : "the session round trips failed");
    return;
  }
  const double p50 = session.Percentile(0.5), p99 = session.Percentile(0.99);
  const double rawP50 = raw.Percentile(0.5);
  state.counters["session_p50_us"] = p50;
  state.counters["session_p99_us"] = p99;
  state.counters["raw_p50_us"] = rawP50;
  state.counters["raw_p99_us"] = raw.Percentile(0.99);
  state.counters["p50_goal_us"] = 3 * rawP50 + 200;
  state.counters["p50_over_goal"] = p50 / (3 * rawP50 + 200);
  state.counters["p99_over_goal"] = p99 / 2000;
  state.counters["p50_over_raw"] = p50 / rawP50;
  state.counters["session_max_us"] = session.Percentile(1.0);
  state.counters["raw_max_us"] = raw.Percentile(1.0);
}

// Two programs (B in a copy) or one (both players here).
void BM_RoundTrip(benchmark::State& state, bool twoPrograms) {
  Figures session, raw;
  for (auto _ : state) {
    session = SessionRun(twoPrograms);
    raw = RawRun(twoPrograms);
  }
  Report(state, session, raw);
}
BENCHMARK_CAPTURE(BM_RoundTrip, TwoPrograms, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundTrip, OneProgram, false)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
