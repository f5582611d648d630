/*
 * All three work through realloc, so any block can be resized or freed by the others; a refused or
 * oversized request calls ValueFail with the out-of-memory code.
 */
#include "runtime/data/byte_allocation.h"

#include <cstdlib>

#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

constexpr uint64_t kLargestBlock = 0x7FFFFFFFu;

}  // namespace

uint8_t* BytesAllocate(uint64_t n) {
  return BytesResize(nullptr, n);
}

uint8_t* BytesResize(uint8_t* bytes, uint64_t n) {
  // A size of 0 asks for 1 byte, so an empty buffer still gets a real block.
  void* p = n <= kLargestBlock ? std::realloc(bytes, n == 0 ? 1 : size_t(n)) : nullptr;
  if (!p) ValueFail(kErrorOutOfMemory);
  return static_cast<uint8_t*>(p);
}

void BytesRelease(uint8_t* bytes) { std::free(bytes); }
