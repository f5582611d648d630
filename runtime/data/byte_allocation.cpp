#include "runtime/data/byte_allocation.h"

#include <new>

#include "values/error_codes.h"
#include "values/value_failure.h"

uint8_t* BytesAllocate(uint64_t n) {
  uint8_t* p = n <= 0x7FFFFFFFu ? new (std::nothrow) uint8_t[n == 0 ? 1 : n] : nullptr;
  if (!p) ValueFail(kErrorOutOfMemory);
  return p;
}
