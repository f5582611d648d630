#include "runtime/files/memory_file.h"

#include "runtime/state_reset.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Range {
  uintptr_t base;
  int64_t size;
};

std::vector<Range>& Registry() {
  static std::vector<Range> ranges;
  return ranges;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Blanks, then hexadecimal digits up to the first other character. False when
// there is no digit or the number passes 64 bits.
bool ReadHex(const char*& p, uint64_t& value) {
  while (*p == ' ') ++p;
  value = 0;
  int digits = 0;
  for (int d; (d = HexDigit(*p)) >= 0; ++p, ++digits) {
    // A value with its top four bits set would lose them to the shift; leading zeros never trip
    // this test.
    if (value >> 60) return false;
    value = (value << 4) | static_cast<uint64_t>(d);
  }
  return digits > 0;
}

}  // namespace

bool IsMemoryFileName(const char* name) { return name && std::strncmp(name, "mem://", 6) == 0; }

DynString MemoryFileRegister(const void* base, int64_t size) {
  // Sizes are limited to what fits in 32 signed bits.
  if (!base || size < 0 || size > INT32_MAX) return DynString();
  uintptr_t address = reinterpret_cast<uintptr_t>(base);
  bool known = false;
  // Registering a known address again replaces its size instead of adding a second entry.
  for (Range& r : Registry())
    if (r.base == address) {
      r.size = size;
      known = true;
    }
  if (!known) Registry().push_back(Range{address, size});
  char name[64];
  std::snprintf(name, sizeof name, "mem://%8x.%8lx", static_cast<unsigned>(size), static_cast<unsigned long>(address));
  return StrFromCStr(name);
}

void MemoryFileUnregister(const void* base) {
  std::vector<Range>& ranges = Registry();
  uintptr_t address = reinterpret_cast<uintptr_t>(base);
  for (size_t i = 0; i < ranges.size();)
    if (ranges[i].base == address)
      ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
}

bool MemoryFileLookup(const char* name, const uint8_t*& base, int64_t& size) {
  // strnlen stops at 1024, so names of 1024 bytes or more are refused.
  if (!IsMemoryFileName(name) || strnlen(name, 1024) > 1023) return false;
  const char* p = name + 6;
  uint64_t rawSize = 0;
  uint64_t address = 0;
  if (!ReadHex(p, rawSize) || *p != '.') return false;
  ++p;
  if (!ReadHex(p, address)) return false;
  for (const Range& r : Registry()) {
    // A name made before the size was changed by a later registration no longer matches.
    if (r.base == address && static_cast<uint64_t>(r.size) == rawSize) {
      base = reinterpret_cast<const uint8_t*>(r.base);
      size = r.size;
      return true;
    }
  }
  return false;
}

void MemoryFilesStateReset() { Registry().clear(); }
