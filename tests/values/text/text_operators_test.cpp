/*
 * Tests text concatenation: the StrCat* function for each pairing of DynString, zero-terminated
 * text and number kind, the + and += operators that pick among them by operand type, and the
 * StrAppendOp* forms of +=. Numbers are written with at most ten significant digits and trailing
 * zeros dropped. A float is widened to double first, so 0.1f prints as 0.1000000015, and large
 * values switch to exponent form. Null or empty zero-terminated texts add nothing.
 */
#include "values/text/text_operators.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(const DynString& s) { return std::string(s.data, s.length); }

TEST(TextOperators, WorkedExamples) {
  // Each call is checked by its bytes, so the results print exactly as shown.
  DynString x = StrFromCStr("x"), s = StrFromCStr("s"), n = StrFromCStr("n=");
  EXPECT_EQ(Bytes(StrCatCStrInt("Key", 42)), "Key42");
  EXPECT_EQ(Bytes(x + 1.0), "x1");
  EXPECT_EQ(Bytes(StrCatIntCStr(-7, "px")), "-7px");
  EXPECT_EQ(Bytes(0.25 + s), "0.25s");
  EXPECT_EQ(Bytes(n + 0.1f), "n=0.1000000015");
  DynString ab = StrFromCStr("ab");
  // Appending a text to itself doubles it.
  ab += ab;
  EXPECT_EQ(Bytes(ab), "abab");
}

// Each result is built once while the array is initialised, then checked in the loop.
TEST(TextOperators, EveryOperandPair) {
  DynString t = StrFromCStr("t");
  struct Case {
    DynString result;
    const char* expected;
  } cases[] = {
      {StrCatStrStr(t, t), "tt"},
      {StrCatStrCStr(t, "c"), "tc"},
      {StrCatCStrStr("c", t), "ct"},
      {StrCatCStrCStr("a", "b"), "ab"},
      {StrCatIntStr(3, t), "3t"},
      {StrCatIntCStr(3, "c"), "3c"},
      {StrCatInt64Str(int64_t{1} << 40, t), "1099511627776t"},
      {StrCatInt64CStr(-1, "c"), "-1c"},
      {StrCatFloatStr(0.5f, t), "0.5t"},
      {StrCatFloatCStr(0.1f, "c"), "0.1000000015c"},
      {StrCatNumberStr(1.0 / 3, t), "0.3333333333t"},
      {StrCatNumberCStr(-2.25, "c"), "-2.25c"},
      {StrCatStrInt(t, -3), "t-3"},
      {StrCatStrInt64(t, INT64_MIN), "t-9223372036854775808"},
      {StrCatStrFloat(t, 0.1f), "t0.1000000015"},
      {StrCatStrNumber(t, 12345678901.0), "t1.23456789e+10"},
      {StrCatCStrInt("c", INT32_MIN), "c-2147483648"},
      {StrCatCStrInt64("c", 7), "c7"},
      {StrCatCStrFloat("c", 2.0f), "c2"},
      {StrCatCStrNumber("c", 0.0), "c0"},
      // The operators pick the exact number kind.
      {t + int32_t{-1}, "t-1"},
      {t + int64_t{5000000000}, "t5000000000"},
      {t + 0.1f, "t0.1000000015"},
      {t + 0.1, "t0.1"},
      {int32_t{2} + t, "2t"},
      {int64_t{-5000000000} + t, "-5000000000t"},
      {0.1f + t, "0.1000000015t"},
      {"z" + t, "zt"},
      {t + "z", "tz"},
      {t + 0, "t0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(c.result), c.expected);
}

TEST(TextOperators, EmptyAndNullOperands) {
  DynString empty;
  // Joining two empty texts allocates nothing and points at the shared empty text.
  DynString joined = empty + empty;
  EXPECT_EQ(joined.capacity, 0u);
  EXPECT_EQ(joined.data, StrSharedEmpty());
  DynString abc = StrFromCStr("abc");
  EXPECT_EQ(Bytes(StrCatCStrStr("abc", empty)), "abc");
  EXPECT_EQ(Bytes(StrCatCStrStr("", abc)), "abc");
  // A null zero-terminated text is treated as empty.
  EXPECT_EQ(Bytes(StrCatCStrStr(nullptr, abc)), "abc");
  EXPECT_EQ(Bytes(abc + static_cast<const char*>(nullptr)), "abc");
  EXPECT_EQ(StrCatCStrCStr(nullptr, nullptr).capacity, 0u);
  // The most negative values print in full, sign included.
  EXPECT_EQ(Bytes(StrCatIntCStr(INT32_MIN, "")), "-2147483648");
  EXPECT_EQ(Bytes(StrCatInt64CStr(INT64_MIN, "")), "-9223372036854775808");
  DynString target = StrFromCStr("a");
  target += static_cast<const char*>(nullptr);
  EXPECT_EQ(Bytes(target), "a");
}

TEST(TextOperators, SameTextTwiceAndZeroBytes) {
  DynString a = StrFromCStr("ab");
  // a + a builds a new text and leaves a unchanged.
  EXPECT_EQ(Bytes(a + a), "abab");
  EXPECT_EQ(Bytes(a), "ab");
  DynString withZero = StrFromBytes("a\0b", 3);
  // DynString operands are joined by stored length, so the 0 bytes carry through.
  EXPECT_EQ(Bytes(withZero + withZero), std::string("a\0ba\0b", 6));
  DynString appended = StrFromCStr("x");
  appended += withZero;
  EXPECT_EQ(Bytes(appended), std::string("xa\0b", 4));
  EXPECT_EQ(Bytes(StrFromCStr("x") + "a\0b"), "xa");  // a zero-terminated text ends at its 0
}

TEST(TextOperators, CapacityOfNumberOnTheLeft) {
  // With a number on the left, the result starts in a fixed-size buffer even when the text adds
  // nothing: 32 bytes for a 32-bit int, 80 for the other kinds.
  DynString r = StrCatNumberCStr(1.5, "");
  EXPECT_EQ(Bytes(r), "1.5");
  EXPECT_EQ(r.capacity, 80u);
  EXPECT_EQ(StrCatIntCStr(1, "").capacity, 32u);
  EXPECT_EQ(StrCatInt64CStr(1, "").capacity, 80u);
  EXPECT_EQ(StrCatFloatCStr(1, "").capacity, 80u);
}

TEST(TextOperators, AppendNumbers) {
  DynString t = StrFromCStr("v");
  t += int32_t{-12};
  t += int64_t{1} << 33;
  t += 0.1f;
  t += 2.5;
  // The appended pieces are "-12", "8589934592" (2^33), "0.1000000015" and "2.5", with no
  // separators.
  EXPECT_EQ(Bytes(t), "v-1285899345920.10000000152.5");
  // Each StrAppendOp* returns the text it changed, which allows chaining.
  EXPECT_EQ(&StrAppendOpInt(t, 1), &t);
  StrAppendOpCStr(t, "!");
  StrAppendOpNumber(t, 1.0 / 3);
  StrAppendOpInt64(t, -1);
  StrAppendOpFloat(t, 0.5f);
  StrAppendOpStr(t, StrFromCStr("."));
  // The new tail is "1", "!", "0.3333333333", "-1", "0.5" and ".".
  EXPECT_EQ(Bytes(t), "v-1285899345920.10000000152.51!0.3333333333-10.5.");
}

}  // namespace
