// Numbers formatted into a field of a given width, as the printf conversions
// "%*d", "%*lld" and "%*.*f" write them in the C locale. The result is measured
// before it is written, so no width or precision is ever cut short.
#include <charconv>
#include <cmath>
#include <cstring>

#include "values/text/number_text.h"
#include "values/text/static_text.h"

namespace {

// Each formatting function keeps its result text at least this large.
constexpr uint32_t kFormatRoom = 128;
// No double has more than 1074 digits after the point; beyond that every
// further decimal is 0.
constexpr int32_t kExactDecimals = 1074;

// Writes head, then zeros zero bytes, into the static result padded with spaces
// to |width| (left-aligned for a negative width) and returns a copy.
DynString FormatField(StaticText& slot, int32_t width, const char* head, uint32_t headLength, uint64_t zeros) {
  DynString& result = slot.Get();
  StrReserve(result, kFormatRoom, true);
  uint64_t body = headLength + zeros;
  uint64_t field = width < 0 ? 0 - static_cast<int64_t>(width) : static_cast<uint64_t>(width);
  uint64_t total = field > body ? field : body;
  StrReserve(result, total, true);
  uint64_t pad = total - body;
  char* out = result.data;
  if (width >= 0) {
    std::memset(out, ' ', pad);
    out += pad;
  }
  std::memcpy(out, head, headLength);
  out += headLength;
  std::memset(out, '0', zeros);
  out += zeros;
  if (width < 0) std::memset(out, ' ', pad);
  result.data[total] = 0;
  result.length = static_cast<uint32_t>(total);
  return StrCopy(result);
}

template <typename Integer>
DynString FormatInteger(StaticText& slot, double width, Integer value) {
  char digits[24];
  std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  return FormatField(slot, NumberToInt32(width), digits, static_cast<uint32_t>(r.ptr - digits), 0);
}

}  // namespace

DynString StrFormatNumber(double width, double decimals, double value) {
  static StaticText slot;
  int32_t places = NumberToInt32(decimals);
  // A negative precision is taken as none given, as printf does: 6 places.
  if (places < 0) places = 6;
  int32_t exact = places < kExactDecimals ? places : kExactDecimals;
  // Sign, 309 integer digits, the point and the decimals.
  char digits[1 + 309 + 1 + kExactDecimals + 8];
  std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, exact);
  uint64_t zeros = std::isfinite(value) ? static_cast<uint64_t>(places - exact) : 0;
  return FormatField(slot, NumberToInt32(width), digits, static_cast<uint32_t>(r.ptr - digits), zeros);
}

DynString StrFormatInt(double width, double decimals, int32_t value) {
  static StaticText slot;
  return FormatInteger(slot, width, value);
}

DynString StrFormatInt64(double width, double decimals, int64_t value) {
  static StaticText slot;
  return FormatInteger(slot, width, value);
}
