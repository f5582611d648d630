// URL encoding with UTF-8: bytes 128 to 255 are taken as Latin-1 characters and
// encoded as their two-byte UTF-8 form; decoding turns UTF-8 sequences back into
// single bytes (the low 8 bits of the character's code).
#pragma once
#include "values/text/dyn_string.h"

// Letters and digits stay; every other byte becomes "%xx" (lower-case digits).
DynString StrUrlEncode(const DynString& text);
// "+" is a space, "%xx" a byte (either case); a "%" without two hexadecimal
// digits is dropped with the digit that follows it; then StrUtf8ToBytes.
DynString StrUrlDecode(const DynString& text);
// In place: each UTF-8 sequence becomes one byte; stray continuation bytes,
// bytes 248 to 255 and sequences cut off by the end are dropped.
void StrUtf8ToBytes(DynString& text);
