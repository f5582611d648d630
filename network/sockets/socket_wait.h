// Waiting on many socket slots at once, and the wake-up another thread
// signals to end such a wait early: what lets a thread that serves several
// connections sleep while nothing happens and still answer at once.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

// One slot of a wait: what to wait for, and (filled in by the wait) whether
// it is ready.
struct SockWaitEntry {
  int32_t slot = -1;
  uint8_t forWriting = 0;  // writable counts as well as readable
  uint8_t ready = 0;       // readable, writable when asked, closed or failed
};

// A wake-up for SockWaitSlots. The system object behind it is opened at the
// first use and closed with it; any thread may signal it.
class SockWake {
 public:
  SockWake() = default;
  ~SockWake();
  SockWake(const SockWake&) = delete;
  SockWake& operator=(const SockWake&) = delete;

  // Ends the wait under way on it, or the next one, at once.
  void Signal();
  // The platform's wake-up; -1 when none can be had (waits then run their time).
  int32_t Handle();

 private:
  std::once_flag opened_;
  std::atomic<int32_t> handle_{-1};
};

// Waits up to timeoutMs (0: a look only) until one of the count slots is
// ready or the wake-up (when given) is signalled, marking each entry. A free
// slot counts as ready: reading it tells the caller what went wrong. The
// number of ready entries plus 1 for the wake-up; 0 when the time ran out;
// -1 on failure (the last error tells).
int32_t SockWaitSlots(SockWaitEntry* entries, int32_t count, SockWake* wake, int32_t timeoutMs);
