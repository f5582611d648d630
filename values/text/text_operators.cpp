/*
 * Implements every named concatenation and append function with two overload sets. Left turns the
 * left operand into a fresh DynString, and AppendRight adds the right operand to an existing one,
 * converting numbers with the number_text conversions. The Cat and AppendOp templates combine the
 * two. Pairs of two texts instead take non-template Cat overloads, which measure both parts and
 * join them in one StrJoin call. The exported functions only choose the overload.
 */
#include "values/text/text_operators.h"

#include <cstring>

#include "values/error_codes.h"
#include "values/text/number_text.h"
#include "values/value_failure.h"

namespace {

// The left operand becomes the result itself; a number is written straight
// into it, so the result keeps the room its number rule reserves.
DynString Left(const DynString& a) { return StrCopy(a); }
DynString Left(const char* a) { return StrFromCStr(a); }
// Each number conversion here matches the one AppendRight uses, so a number reads the same on
// either side of a text.
DynString Left(int32_t a) { return StrFromInt(a); }
DynString Left(int64_t a) { return StrFromInt64(a); }
DynString Left(float a) { return StrFromFloat(a); }
DynString Left(double a) { return StrFromNumber(a); }

void AppendRight(DynString& result, const DynString& b) { StrAppend(result, b); }
void AppendRight(DynString& result, const char* b) { StrAppendCStr(result, b); }
// A number on the right is first made into a temporary text, which StrAppend then copies into
// result.
void AppendRight(DynString& result, int32_t b) { StrAppend(result, StrFromInt(b)); }
void AppendRight(DynString& result, int64_t b) { StrAppend(result, StrFromInt64(b)); }
void AppendRight(DynString& result, float b) { StrAppend(result, StrFromFloat(b)); }
void AppendRight(DynString& result, double b) { StrAppend(result, StrFromNumber(b)); }

template <typename A, typename B>
DynString Cat(const A& a, const B& b) {
  // Used for the mixed pairs: StrCatIntStr(12, b) converts 12 with StrFromInt, then appends b to
  // that text.
  DynString result = Left(a);
  AppendRight(result, b);
  return result;
}

// Two texts: one buffer, both copied straight in.
uint32_t TextLength(const char* text) {
  // A null pointer measures 0 and so joins as an empty text; a length past the 32-bit range ends
  // the program through ValueFail instead of being cut short.
  const size_t k = text ? std::strlen(text) : 0;
  if (k > UINT32_MAX) ValueFail(kErrorOutOfMemory);
  return static_cast<uint32_t>(k);
}
DynString CatTexts(const char* a, uint32_t aLength, const char* b, uint32_t bLength) {
  return StrJoin(a, aLength, b, bLength);
}
// As exact non-template matches, these four win over the Cat template for text-and-text pairs, so
// the left text is never copied before the join.
DynString Cat(const DynString& a, const DynString& b) { return CatTexts(a.data, a.length, b.data, b.length); }
DynString Cat(const DynString& a, const char* b) { return CatTexts(a.data, a.length, b, TextLength(b)); }
DynString Cat(const char* a, const DynString& b) { return CatTexts(a, TextLength(a), b.data, b.length); }
DynString Cat(const char* a, const char* b) { return CatTexts(a, TextLength(a), b, TextLength(b)); }

template <typename B>
DynString& AppendOp(DynString& target, const B& b) {
  // The target changes in place and is returned by reference, so += calls can chain.
  AppendRight(target, b);
  return target;
}

}  // namespace

// Each exported function is a one-line dispatch; its parameter types select the Cat or AppendOp
// overload.
DynString StrCatStrStr(const DynString& a, const DynString& b) { return Cat(a, b); }
DynString StrCatStrCStr(const DynString& a, const char* b) { return Cat(a, b); }
DynString StrCatCStrStr(const char* a, const DynString& b) { return Cat(a, b); }
DynString StrCatCStrCStr(const char* a, const char* b) { return Cat(a, b); }
DynString StrCatIntStr(int32_t a, const DynString& b) { return Cat(a, b); }
DynString StrCatIntCStr(int32_t a, const char* b) { return Cat(a, b); }
DynString StrCatInt64Str(int64_t a, const DynString& b) { return Cat(a, b); }
DynString StrCatInt64CStr(int64_t a, const char* b) { return Cat(a, b); }
DynString StrCatFloatStr(float a, const DynString& b) { return Cat(a, b); }
DynString StrCatFloatCStr(float a, const char* b) { return Cat(a, b); }
DynString StrCatNumberStr(double a, const DynString& b) { return Cat(a, b); }
DynString StrCatNumberCStr(double a, const char* b) { return Cat(a, b); }
DynString StrCatStrInt(const DynString& a, int32_t b) { return Cat(a, b); }
DynString StrCatStrInt64(const DynString& a, int64_t b) { return Cat(a, b); }
DynString StrCatStrFloat(const DynString& a, float b) { return Cat(a, b); }
DynString StrCatStrNumber(const DynString& a, double b) { return Cat(a, b); }
DynString StrCatCStrInt(const char* a, int32_t b) { return Cat(a, b); }
DynString StrCatCStrInt64(const char* a, int64_t b) { return Cat(a, b); }
DynString StrCatCStrFloat(const char* a, float b) { return Cat(a, b); }
DynString StrCatCStrNumber(const char* a, double b) { return Cat(a, b); }

DynString& StrAppendOpStr(DynString& target, const DynString& other) { return AppendOp(target, other); }
DynString& StrAppendOpCStr(DynString& target, const char* text) { return AppendOp(target, text); }
DynString& StrAppendOpInt(DynString& target, int32_t value) { return AppendOp(target, value); }
DynString& StrAppendOpInt64(DynString& target, int64_t value) { return AppendOp(target, value); }
DynString& StrAppendOpFloat(DynString& target, float value) { return AppendOp(target, value); }
DynString& StrAppendOpNumber(DynString& target, double value) { return AppendOp(target, value); }
