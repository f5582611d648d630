/*
 * Cuts and rewrites DynString texts byte by byte. StrMid is the one routine that builds a
 * substring, and both trims only measure how many bytes to drop, then hand the cut to StrMid, or
 * to StrCopy when nothing is dropped. StrTruncate and StrTrimControlTail shorten in place by
 * moving the terminator, and the four case functions share one loop templated on a byte mapper.
 */
#include "values/text/text_edit.h"

#include "values/text/byte_set.h"

namespace {

char UpperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <char (*Change)(char)>
void ChangeCase(DynString& text) {
  for (uint32_t i = 0; i < text.length; ++i) text.data[i] = Change(text.data[i]);
}

}  // namespace

DynString StrMid(const DynString& text, int32_t start, int32_t count) {
  int64_t length = text.length;
  int64_t n = count < 0 ? length : count;
  // Compared in 64 bits: start + count may pass the 32-bit range.
  if (int64_t{start} + n > length) n = length - start;
  DynString result;
  // A negative start can still leave n positive after the clamp above, so it is tested here before
  // anything is copied: start -2, count 10 and length 5 give n 7, yet the result is empty.
  if (n <= 0 || start >= length || start < 0) return result;
  // One byte more than n is reserved for the terminator written after the copy.
  StrReserve(result, static_cast<uint64_t>(n) + 1, false);
  MemCopy(result.data, text.data + start, static_cast<size_t>(n));
  result.data[n] = 0;
  result.length = static_cast<uint32_t>(n);
  return result;
}

DynString StrTrimLeft(const DynString& text, const DynString& set) {
  ByteSet members(set.data, set.length);
  uint32_t lead = 0;
  while (lead < text.length && members.Contains(text.data[lead])) ++lead;
  // Nothing trimmed gives a full copy and everything trimmed the empty text, so StrMid only sees a
  // real cut.
  if (lead == 0) return StrCopy(text);
  if (lead == text.length) return DynString();
  return StrMid(text, static_cast<int32_t>(lead), -1);
}

DynString StrTrimRight(const DynString& text, const DynString& set) {
  ByteSet members(set.data, set.length);
  uint32_t keep = text.length;
  while (keep > 0 && members.Contains(text.data[keep - 1])) --keep;
  if (keep == text.length) return StrCopy(text);
  if (keep == 0) return DynString();
  return StrMid(text, 0, static_cast<int32_t>(keep));
}

void StrTrimControlTail(DynString& text) {
  while (text.length > 0 && static_cast<unsigned char>(text.data[text.length - 1]) < 32) {
    // Only the length shrinks; each dropped byte is zeroed and the buffer keeps its capacity.
    text.data[--text.length] = 0;
  }
}

void StrTruncate(DynString& text, int32_t n) {
  if (n < 0 || static_cast<uint32_t>(n) >= text.length) return;
  text.data[n] = 0;
  text.length = static_cast<uint32_t>(n);
}

DynString StrUpper(const DynString& text) {
  DynString result = StrCopy(text);
  ChangeCase<UpperByte>(result);
  return result;
}

DynString StrLower(const DynString& text) {
  DynString result = StrCopy(text);
  ChangeCase<LowerByte>(result);
  return result;
}

void StrUpperInPlace(DynString& text) { ChangeCase<UpperByte>(text); }
void StrLowerInPlace(DynString& text) { ChangeCase<LowerByte>(text); }
