// Hexadecimal texts of byte runs, and the value of a two-digit hexadecimal pair.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Two digits per byte, high half first; n at or below 0 gives the empty text.
DynString StrHexFromBytes(const void* bytes, int32_t n, bool upper);
// 16 * v(c1) + v(c2): v is the digit's value for '0'-'9', 'a'-'f' and 'A'-'F',
// and the character's own (unsigned) code for anything else.
int32_t StrHexPairToByte(char c1, char c2);
