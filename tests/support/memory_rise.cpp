#include "tests/support/memory_rise.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/child_process.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator (its header ships with clang only).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// A "Vm..." line of /proc/self/status, in bytes.
int64_t StatusBytes(const char* key) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  int64_t kb = 0;
  const size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::strtoll(line + n + 1, nullptr, 10);
  std::fclose(f);
  return kb * 1024;
}

}  // namespace

ResidentRise::ResidentRise() {
  // "5" resets the peak (VmHWM) to the memory resident now.
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
  start_ = StatusBytes("VmRSS");
}

int64_t ResidentRise::Bytes() const { return StatusBytes("VmHWM") - start_; }

namespace {

int64_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  return 0;
#endif
}

}  // namespace

HeldMemoryRise::HeldMemoryRise() : liveStart_(LiveHeapBytes()) {}

int64_t HeldMemoryRise::Bytes() const {
#if defined(__SANITIZE_ADDRESS__)
  return LiveHeapBytes() - liveStart_;
#else
  return resident_.Bytes();
#endif
}

int64_t PeakMemoryRise(const std::function<void()>& body) {
  ChildResult r = RunInChild([&] {
    const ResidentRise resident;
    const int64_t mapped = StatusBytes("VmPeak");
    body();
    // Memory taken but never touched shows only in the mapped peak.
    const int64_t rise = std::max(resident.Bytes(), StatusBytes("VmPeak") - mapped);
    std::printf("\nrise %lld\n", static_cast<long long>(rise));
  });
  const size_t at = r.out.rfind("\nrise ");
  return at == std::string::npos ? INT64_MAX : std::strtoll(r.out.c_str() + at + 6, nullptr, 10);
}
