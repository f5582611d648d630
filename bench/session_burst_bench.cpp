// A hosting program under bursts: each round it registers one more local
// player and sends 20,000 messages of 1,000 bytes to all, while two joined
// programs (copies of this one) read everything. The session must live
// through every round; the joined programs must get every message. Reported:
// the rounds lived through (rounds_lived, the goal is all 30), the seconds
// they took, the messages a second, the host's peak memory in MiB and the
// share of the messages the joined programs got (delivered_share, 1 when
// nothing was lost).
// BURST_ROUNDS and BURST_MESSAGES change the size of the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/network/session/session_programs.h"

namespace {

using Clock = std::chrono::steady_clock;

int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

const int kRounds = Setting("BURST_ROUNDS", 30);
const int kPerRound = Setting("BURST_MESSAGES", 20000);
constexpr int kReaders = 2;
const std::string kText(1000, 'b');

// A joined copy: joins, registers, reads until the host goes; exits 0 when
// it got every message.
int Reader(uint16_t port) {
  const uint16_t me = JoinHere(port) ? NetCreatePlayer(DynString("reader")) : 0;
  if (me == 0) return 2;
  const int64_t all = static_cast<int64_t>(kRounds) * kPerRound;
  int64_t got = 0;
  bool told = false;
  while (NetIsRunning()) {
    bool any = false;
    while (!NetReadMessage(me).empty()) {
      ++got;
      any = true;
    }
    // Everything came: the sender hears so, and the host may end.
    if (got == all && !told) told = NetSendMessage(me, NetGetLastSender(), DynString("done")) == 1;
    if (!any) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::fprintf(stderr, "reader %u got %lld of %lld\n", me, static_cast<long long>(got), static_cast<long long>(all));
  return got == all ? 0 : 3;
}

struct CopyRole {
  CopyRole() {
    std::string r;
    uint16_t p;
    if (ProgramCopyRole(&r, &p)) _exit(Reader(p));
  }
} copyRole;

double PeakMiB() {
  rusage use;
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_maxrss) / 1024.0;
}

void BM_HostBursts(benchmark::State& state) {
  int lived = 0;
  double seconds = 0;
  bool readersOk = false;
  for (auto _ : state) {
    uint16_t port = 0;
    const uint16_t sender = HostWithPlayerHere("sender", &port);
    std::vector<pid_t> copies;
    for (int i = 0; i < kReaders && sender; ++i) copies.push_back(StartProgramCopy("reader", port));
    if (sender) AwaitPlayersHere(1 + kReaders);
    const DynString text(kText.c_str());
    const auto start = Clock::now();
    for (int round = 1; round <= kRounds && sender && NetIsRunning(); ++round) {
      if (NetCreatePlayer(DynString(("local " + std::to_string(round)).c_str())) == 0) break;
      int sent = 0;
      while (sent < kPerRound && NetSendMessage(sender, 0, text)) ++sent;
      if (sent < kPerRound || !NetIsRunning()) break;
      lived = round;
    }
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The readers say when they have had everything.
    int done = 0;
    const auto drainBy = Clock::now() + std::chrono::seconds(60);
    while (lived == kRounds && done < kReaders && NetIsRunning() && Clock::now() < drainBy) {
      if (NetReadMessage(sender).empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      } else {
        ++done;
      }
    }
    readersOk = EndSessionHere(copies);
  }
  state.counters["rounds_lived"] = lived;
  state.counters["rounds_seconds"] = seconds;
  state.counters["msgs_per_s"] = seconds > 0 ? lived * static_cast<double>(kPerRound) / seconds : 0;
  state.counters["host_peak_mib"] = PeakMiB();
  state.counters["readers_got_all"] = readersOk ? 1 : 0;
  if (lived < kRounds) state.SkipWithError("the session died before the last round");
}
BENCHMARK(BM_HostBursts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
