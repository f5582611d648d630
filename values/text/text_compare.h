// Comparing texts with texts and with numbers, the text on either side.
//
// Texts with texts: byte order of the texts read as zero-terminated (bytes
// unsigned, a proper prefix first; a DynString ends at its first 0 byte), used
// by every relation except ==, which with a DynString operand compares stored
// length and bytes (StrEquals). So a DynString "a\0b" and "a" are neither ==
// nor !=. A null zero-terminated text is the empty text.
// Texts with numbers: the text side is read by the conversion of the number's
// kind (StrToInt64 for int64_t, StrToNumber for double and float, StrToInt for
// int32_t), a float is widened exactly, then the two values are compared;
// every relation with a NaN is false except !=.
//
// StrCompareEq/Ne/Lt/Le/Gt/Ge exist for every pair of operand kinds; the
// operators for the pairs with a DynString operand. Left operand, relation,
// right operand: StrCompareLt(int64_t{5}, "7") is true.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"
#include "values/text/number_text.h"

// Byte order of two zero-terminated texts: negative, 0 or positive.
int32_t StrByteOrder(const char* a, const char* b);

// Three-way: the byte order of the DynString against the text.
int32_t StrCompare(const DynString& text, const char* other);
// -1, 0 or 1 for the text's value against the number; 0 when either is NaN.
int32_t StrCompareNumber(const DynString& text, double value);
int32_t StrCompareInt(const DynString& text, int32_t value);

namespace text_compare_detail {
inline int64_t TextValue(const char* text, int64_t) { return StrToInt64(text); }
inline double TextValue(const char* text, double) { return StrToNumber(text); }
inline double TextValue(const char* text, float) { return StrToNumber(text); }
inline int32_t TextValue(const char* text, int32_t) { return StrToInt(text); }
}  // namespace text_compare_detail

#define VT_TEXT_NUMBER_RELATION(Name, op, Number)                                                     \
  inline bool Name(const DynString& a, Number b) { return text_compare_detail::TextValue(a.data, b) op b; } \
  inline bool Name(Number a, const DynString& b) { return a op text_compare_detail::TextValue(b.data, a); } \
  inline bool Name(const char* a, Number b) { return text_compare_detail::TextValue(a, b) op b; }         \
  inline bool Name(Number a, const char* b) { return a op text_compare_detail::TextValue(b, a); }         \
  inline bool operator op(const DynString& a, Number b) { return Name(a, b); }                            \
  inline bool operator op(Number a, const DynString& b) { return Name(a, b); }

#define VT_TEXT_RELATION(Name, op)                                                                        \
  VT_TEXT_NUMBER_RELATION(Name, op, int64_t)                                                              \
  VT_TEXT_NUMBER_RELATION(Name, op, double)                                                               \
  VT_TEXT_NUMBER_RELATION(Name, op, float)                                                                \
  VT_TEXT_NUMBER_RELATION(Name, op, int32_t)                                                              \
  inline bool operator op(const DynString& a, const DynString& b) { return Name(a, b); }                  \
  inline bool operator op(const DynString& a, const char* b) { return Name(a, b); }                       \
  inline bool operator op(const char* a, const DynString& b) { return Name(a, b); }

// == with a DynString operand is length and bytes; every other text relation is byte order.
inline bool StrCompareEq(const DynString& a, const DynString& b) { return StrEquals(a, b); }
inline bool StrCompareEq(const DynString& a, const char* b) { return StrEquals(a, b); }
inline bool StrCompareEq(const char* a, const DynString& b) { return StrEquals(b, a); }
inline bool StrCompareEq(const char* a, const char* b) { return StrByteOrder(a, b) == 0; }

#define VT_TEXT_ORDER(Name, op)                                                                          \
  inline bool Name(const DynString& a, const DynString& b) { return StrByteOrder(a.data, b.data) op 0; } \
  inline bool Name(const DynString& a, const char* b) { return StrByteOrder(a.data, b) op 0; }          \
  inline bool Name(const char* a, const DynString& b) { return StrByteOrder(a, b.data) op 0; }          \
  inline bool Name(const char* a, const char* b) { return StrByteOrder(a, b) op 0; }

VT_TEXT_ORDER(StrCompareNe, !=)
VT_TEXT_ORDER(StrCompareLt, <)
VT_TEXT_ORDER(StrCompareLe, <=)
VT_TEXT_ORDER(StrCompareGt, >)
VT_TEXT_ORDER(StrCompareGe, >=)

VT_TEXT_RELATION(StrCompareEq, ==)
VT_TEXT_RELATION(StrCompareNe, !=)
VT_TEXT_RELATION(StrCompareLt, <)
VT_TEXT_RELATION(StrCompareLe, <=)
VT_TEXT_RELATION(StrCompareGt, >)
VT_TEXT_RELATION(StrCompareGe, >=)

#undef VT_TEXT_ORDER
#undef VT_TEXT_RELATION
#undef VT_TEXT_NUMBER_RELATION
