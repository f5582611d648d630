// How far a piece of code raises the process's resident memory: it runs in a
// forked child whose peak is reset first, so earlier tests do not count.
// For the readers of outside data, which must not allocate far beyond what a
// small damaged input holds.
#pragma once
#include <cstdint>
#include <functional>

// The child's peak memory above what it had when body began: the larger of
// the rise of its resident bytes and of its mapped bytes (the mapped peak is
// the parent's at the start, so a rise shows only once it passes that).
int64_t PeakMemoryRise(const std::function<void()>& body);

// The peak rise of this process's resident bytes from the moment it is made
// (the peak is reset then): for code that needs threads or connections set
// up first, measured in the test's own process. Mapped bytes do not count,
// as every thread maps its stack and heap area whether it uses them or not.
class ResidentRise {
 public:
  ResidentRise();
  int64_t Bytes() const;

 private:
  int64_t start_ = 0;
};

// How far the memory this process holds rises from the moment it is made:
// the resident peak, or under AddressSanitizer, whose quarantine keeps freed
// blocks resident, the rise of the heap's live bytes.
class HeldMemoryRise {
 public:
  HeldMemoryRise();
  int64_t Bytes() const;

 private:
  ResidentRise resident_;
  int64_t liveStart_ = 0;
};
