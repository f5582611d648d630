// Numbers as text and texts as numbers, one rule for the whole system.
// A double is written with 10 significant digits (plain decimal from 0.1 up to
// below 10^10, exponent form above; no trailing zeros, no trailing point); a
// float is widened exactly to a double first. Texts are read in the C locale
// whatever locale the process runs in.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Number to text.
DynString StrFromNumber(double value);
DynString StrFromFloat(float value);
DynString StrFromInt(int32_t value);
DynString StrFromInt64(int64_t value);
DynString StrFromUnsignedHex(uint32_t value);  // lower case, no prefix, no leading zeros

// Digits of value in base 2 to 36 into buffer (at least 65 bytes), 0-terminated;
// returns buffer. Only base 10 is signed; other bases take the two's complement
// bits as unsigned. Any other base gives the empty text.
char* StrFromInt64Base(int64_t value, char* buffer, int32_t base);

int32_t StrNumberTextLength(double value);
int32_t StrIntTextLength(int32_t value);

// Right-aligned in a field of at least width characters (a negative width
// left-aligns); nothing is ever cut. Width and decimals are truncated toward
// zero; a negative decimals count means the default of 6.
DynString StrFormatNumber(double width, double decimals, double value);
DynString StrFormatInt(double width, double decimals, int32_t value);
DynString StrFormatInt64(double width, double decimals, int64_t value);

// Byte values 0 to 255; 0 for an empty text or an index outside the text.
int32_t StrCharCode(const DynString& text);
int32_t StrCharCode(const DynString& text, int32_t index);
// A text of length 1 holding the low 8 bits of code (also for code 0).
DynString StrFromCharCode(int32_t code);

// Text to number; a text without a number reads as 0. Null texts read as empty.
double StrToNumber(const DynString& text);
double StrToNumber(const char* text);
int32_t StrToInt(const DynString& text);
int32_t StrToInt(const char* text);
int64_t StrToInt64(const DynString& text);
int64_t StrToInt64(const char* text);

// A number turned into an integer (a width, an index, a seed) is truncated
// toward zero; NaN and values outside the 32-bit range give the smallest
// 32-bit integer, as the processor's own conversion does.
int32_t NumberToInt32(double value);
