// Opening and closing all 1024 socket slots, 100 times: the time per cycle
// against plain socket()/close() of as many UDP sockets (slots_over_plain),
// and the descriptors the process holds before and after (fds_left must be 0).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "network/sockets/socket_layer.h"

namespace {

// Counts the entries in /proc/self/fd other than the dot entries, then subtracts one, because the
// directory stream opened here holds a descriptor of its own while it is read.
int OpenDescriptors() {
  DIR* dir = opendir("/proc/self/fd");
  int count = 0;
  while (dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
  closedir(dir);
  return count - 1;
}

template <typename F>
double Seconds(F&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenAndCloseAllSlots(benchmark::State& state) {
  // Counted once before all cycles and once after them, so fds_left is the number of descriptors
  // that 100 start, open, close and shutdown cycles left behind.
  const int before = OpenDescriptors();
  double slotSeconds = 0, plainSeconds = 0;
  int64_t failures = 0;
  int fds[kSockSlotCount];
  for (auto _ : state) {
    for (int cycle = 0; cycle < 100; ++cycle) {
      slotSeconds += Seconds([&] {
        SockStartup();
        // After SockStartup, each open must return the next slot index, from 0 up; every mismatch
        // adds one to failures.
        for (int32_t i = 0; i < kSockSlotCount; ++i) failures += SockOpenUdp(0) != i;
        failures += SockOpenUdp(0) != -1;  // the 1025th
        for (int32_t i = 0; i < kSockSlotCount; ++i) failures += SockClose(i) != 0;
        SockShutdown();
      });
      plainSeconds += Seconds([&] {
        for (int& fd : fds) fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
        for (int fd : fds) close(fd);
      });
    }
  }
  const int after = OpenDescriptors();
  if (failures != 0) state.SkipWithError("a slot did not open or close as expected");
  state.counters["fds_left"] = after - before;
  // Above 1 means a slot cycle costs more than plain socket() and close().
  state.counters["slots_over_plain"] = slotSeconds / plainSeconds;
  // Averaged over 100 cycles per iteration; with one iteration, 0.05 s in total gives 500 us.
  state.counters["cycle_us"] = slotSeconds * 1e6 / (100.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OpenAndCloseAllSlots)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
