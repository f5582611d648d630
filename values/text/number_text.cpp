#include "values/text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "values/text/static_text.h"

namespace {

// Room every number text is written into: 63 bytes of text (capacity 80).
constexpr uint32_t kNumberRoom = 63;
constexpr uint32_t kIntRoom = 15;
constexpr uint32_t kHexRoom = 16;

// The number rule: 10 significant digits, "%.10g" in the C locale. That form
// already writes 0 as "0" and never ends in a point.
uint32_t WriteNumber(double value, char* buffer, uint32_t room) {
  std::to_chars_result r = std::to_chars(buffer, buffer + room, value, std::chars_format::general, 10);
  *r.ptr = 0;
  return static_cast<uint32_t>(r.ptr - buffer);
}

// The white space the runtime library's readers skip: ' ' and 9 to 13.
bool IsSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Leading white space and one sign, as every reader takes them.
struct SignedStart {
  const char* rest;
  bool negative;
};

SignedStart ReadSign(const char* text) {
  const char* p = text;
  while (IsSpace(static_cast<unsigned char>(*p))) ++p;
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  return {p, negative};
}

// A decimal text too large or too small for a double: after the digits, an
// exponent with '-' or a leading zero (".000...1") means tiny, else huge.
double OutOfRangeValue(const char* digits, bool negative) {
  bool tiny = digits[0] == '0' || digits[0] == '.';
  for (const char* p = digits; *p; ++p) {
    if (*p == 'e' || *p == 'E') {
      tiny = p[1] == '-';
      break;
    }
    if (!IsDigit(static_cast<unsigned char>(*p)) && *p != '.') break;
  }
  double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  return negative ? -magnitude : magnitude;
}

}  // namespace

DynString StrFromNumber(double value) {
  DynString result;
  StrReserve(result, kNumberRoom, false);
  WriteNumber(value, result.data, result.capacity - 1);
  StrFixLength(result);
  return result;
}

DynString StrFromFloat(float value) { return StrFromNumber(static_cast<double>(value)); }

DynString StrFromInt(int32_t value) {
  DynString result;
  StrReserve(result, kIntRoom, false);
  std::to_chars_result r = std::to_chars(result.data, result.data + result.capacity - 1, value);
  *r.ptr = 0;
  StrFixLength(result);
  return result;
}

DynString StrFromInt64(int64_t value) {
  DynString result;
  StrReserve(result, kNumberRoom, false);
  StrFromInt64Base(value, result.data, 10);
  StrFixLength(result);
  return result;
}

DynString StrFromUnsignedHex(uint32_t value) {
  DynString result;
  StrReserve(result, kHexRoom, true);
  std::to_chars_result r = std::to_chars(result.data, result.data + result.capacity - 1, value, 16);
  *r.ptr = 0;
  StrFixLength(result);
  return result;
}

char* StrFromInt64Base(int64_t value, char* buffer, int32_t base) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  buffer[0] = 0;
  if (base < 2 || base > 36) return buffer;
  // The smallest value keeps its bit pattern, which is its magnitude.
  bool negative = base == 10 && value < 0;
  uint64_t magnitude = static_cast<uint64_t>(value);
  if (negative) magnitude = 0 - magnitude;
  char reversed[64];
  int count = 0;
  do {
    reversed[count++] = kDigits[magnitude % static_cast<uint64_t>(base)];
    magnitude /= static_cast<uint64_t>(base);
  } while (magnitude != 0);
  char* out = buffer;
  if (negative) *out++ = '-';
  while (count > 0) *out++ = reversed[--count];
  *out = 0;
  return buffer;
}

int32_t StrNumberTextLength(double value) { return static_cast<int32_t>(StrFromNumber(value).length); }

int32_t StrIntTextLength(int32_t value) { return static_cast<int32_t>(StrFromInt(value).length); }

int32_t StrCharCode(const DynString& text) { return text.length == 0 ? 0 : static_cast<unsigned char>(text.data[0]); }

int32_t StrCharCode(const DynString& text, int32_t index) {
  if (index < 0 || static_cast<uint32_t>(index) >= text.length) return 0;
  return static_cast<unsigned char>(text.data[index]);
}

DynString StrFromCharCode(int32_t code) {
  static StaticText one;
  DynString& text = one.Get();
  if (text.length != 1) StrAssignCStr(text, "x");
  text.data[0] = static_cast<char>(code & 0xff);
  return StrCopy(text);
}

double StrToNumber(const char* text) {
  if (!text) return 0;
  auto [p, negative] = ReadSign(text);
  // from_chars reads "digits, point, exponent" (and inf/nan) as strtod does in
  // the C locale; the sign is ours, so a second sign is no number.
  if (*p == '+' || *p == '-') return 0;
  double value = 0;
  const char* end = p + std::strlen(p);
  std::from_chars_result r = std::from_chars(p, end, value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return OutOfRangeValue(p, negative);
  if (r.ec != std::errc()) return 0;
  return negative ? -value : value;
}

double StrToNumber(const DynString& text) { return StrToNumber(text.data); }

int32_t StrToInt(const char* text) {
  if (!text) return 0;
  auto [p, negative] = ReadSign(text);
  // Values beyond the 32-bit range stop at its bounds.
  int64_t value = 0;
  const int64_t limit = negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX};
  for (; IsDigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + (*p - '0');
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int32_t StrToInt(const DynString& text) { return StrToInt(text.data); }

int64_t StrToInt64(const char* text) {
  if (!text) return 0;
  auto [p, negative] = ReadSign(text);
  // Wraps around on overflow, without a check, in unsigned arithmetic.
  uint64_t value = 0;
  for (; IsDigit(static_cast<unsigned char>(*p)); ++p) value = value * 10 + static_cast<uint64_t>(*p - '0');
  return static_cast<int64_t>(negative ? 0 - value : value);
}

int64_t StrToInt64(const DynString& text) { return StrToInt64(text.data); }

int32_t NumberToInt32(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(value);
}
