// Cutting and changing texts: substrings, trimming by byte sets, truncation and
// ASCII case. Indices count bytes from 0; functions that do not say "in place"
// return a new text and leave their arguments alone.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// count bytes from start; a negative count means up to the end. A start outside
// the text or a count that leaves nothing gives the empty text.
DynString StrMid(const DynString& text, int32_t start, int32_t count);
// Without the leading (trailing) bytes that are in the set; the set's stored
// length counts, so a 0 byte can be a member. An empty set trims nothing.
DynString StrTrimLeft(const DynString& text, const DynString& set);
DynString StrTrimRight(const DynString& text, const DynString& set);
// In place: removes trailing bytes 0 to 31 (line ends, tabs, control bytes).
void StrTrimControlTail(DynString& text);
// In place: cuts the text to n bytes when 0 <= n < length; the buffer stays.
void StrTruncate(DynString& text, int32_t n);
// Only 'a'-'z' and 'A'-'Z' change.
DynString StrUpper(const DynString& text);
DynString StrLower(const DynString& text);
void StrUpperInPlace(DynString& text);
void StrLowerInPlace(DynString& text);
