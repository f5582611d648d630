// Joining texts with texts and numbers: the concatenation family (StrCat...,
// operator +), which makes a new text, and the append family (StrAppendOp...,
// operator +=), which extends its target. Numbers read exactly as their own
// conversions (number_text.h) give them. A null zero-terminated text is empty.
//
// Pairs without a DynString operand cannot be operators; use the named
// functions. The operators have exact overloads for int32_t, int64_t, float and
// double, so that no number operand is converted into another kind.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

DynString StrCatStrStr(const DynString& a, const DynString& b);
DynString StrCatStrCStr(const DynString& a, const char* b);
DynString StrCatCStrStr(const char* a, const DynString& b);
DynString StrCatCStrCStr(const char* a, const char* b);
DynString StrCatIntStr(int32_t a, const DynString& b);
DynString StrCatIntCStr(int32_t a, const char* b);
DynString StrCatInt64Str(int64_t a, const DynString& b);
DynString StrCatInt64CStr(int64_t a, const char* b);
DynString StrCatFloatStr(float a, const DynString& b);
DynString StrCatFloatCStr(float a, const char* b);
DynString StrCatNumberStr(double a, const DynString& b);
DynString StrCatNumberCStr(double a, const char* b);
DynString StrCatStrInt(const DynString& a, int32_t b);
DynString StrCatStrInt64(const DynString& a, int64_t b);
DynString StrCatStrFloat(const DynString& a, float b);
DynString StrCatStrNumber(const DynString& a, double b);
DynString StrCatCStrInt(const char* a, int32_t b);
DynString StrCatCStrInt64(const char* a, int64_t b);
DynString StrCatCStrFloat(const char* a, float b);
DynString StrCatCStrNumber(const char* a, double b);

DynString& StrAppendOpStr(DynString& target, const DynString& other);  // appending a text to itself doubles it
DynString& StrAppendOpCStr(DynString& target, const char* text);  // text may lie in target's buffer
DynString& StrAppendOpInt(DynString& target, int32_t value);
DynString& StrAppendOpInt64(DynString& target, int64_t value);
DynString& StrAppendOpFloat(DynString& target, float value);
DynString& StrAppendOpNumber(DynString& target, double value);

inline DynString operator+(const DynString& a, const DynString& b) { return StrCatStrStr(a, b); }
inline DynString operator+(const DynString& a, const char* b) { return StrCatStrCStr(a, b); }
inline DynString operator+(const char* a, const DynString& b) { return StrCatCStrStr(a, b); }
inline DynString operator+(int32_t a, const DynString& b) { return StrCatIntStr(a, b); }
inline DynString operator+(int64_t a, const DynString& b) { return StrCatInt64Str(a, b); }
inline DynString operator+(float a, const DynString& b) { return StrCatFloatStr(a, b); }
inline DynString operator+(double a, const DynString& b) { return StrCatNumberStr(a, b); }
inline DynString operator+(const DynString& a, int32_t b) { return StrCatStrInt(a, b); }
inline DynString operator+(const DynString& a, int64_t b) { return StrCatStrInt64(a, b); }
inline DynString operator+(const DynString& a, float b) { return StrCatStrFloat(a, b); }
inline DynString operator+(const DynString& a, double b) { return StrCatStrNumber(a, b); }

inline DynString& operator+=(DynString& target, const DynString& other) { return StrAppendOpStr(target, other); }
inline DynString& operator+=(DynString& target, const char* text) { return StrAppendOpCStr(target, text); }
inline DynString& operator+=(DynString& target, int32_t value) { return StrAppendOpInt(target, value); }
inline DynString& operator+=(DynString& target, int64_t value) { return StrAppendOpInt64(target, value); }
inline DynString& operator+=(DynString& target, float value) { return StrAppendOpFloat(target, value); }
inline DynString& operator+=(DynString& target, double value) { return StrAppendOpNumber(target, value); }
