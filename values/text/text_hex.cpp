/*
 * Turns byte runs into hexadecimal text, and two characters into one number.
 */
#include "values/text/text_hex.h"

namespace {

int32_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Because other characters keep their own code, the pair result can pass 255: 'g' and '0' give
  // 16 * 103 + 0 = 1648.
  return static_cast<unsigned char>(c);
}

}  // namespace

DynString StrHexFromBytes(const void* bytes, int32_t n, bool upper) {
  DynString result;
  if (n <= 0) return result;
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Each byte becomes two characters, so 3 bytes make a text of length 6.
  uint64_t size = uint64_t{2} * static_cast<uint64_t>(n);
  StrReserve(result, size, false);
  const unsigned char* in = static_cast<const unsigned char*>(bytes);
  char* out = result.data;
  for (int32_t i = 0; i < n; ++i) {
    *out++ = digits[in[i] >> 4];
    *out++ = digits[in[i] & 15];
  }
  result.data[size] = 0;
  result.length = static_cast<uint32_t>(size);
  return result;
}

int32_t StrHexPairToByte(char c1, char c2) { return 16 * HexDigitValue(c1) + HexDigitValue(c2); }
