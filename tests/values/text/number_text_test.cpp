/*
 * Checks conversions between numbers and text: doubles with ten significant digits, integers in
 * decimal, hex and any base from 2 to 36, and formatting by width and precision that never cuts.
 * It also checks character codes and the readers that take a leading numeric prefix from a text.
 * Each DynString result has a fixed capacity for its kind, and out-of-range input gives set
 * results instead of failing.
 */
#include "values/text/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "values/text/text_hex.h"

namespace {

// Uses the length, so embedded 0 bytes count.
std::string Bytes(const DynString& s) { return std::string(s.data, s.length); }

TEST(NumberText, NumbersWithTenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1, "1"},
      {0, "0"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {1.0 / 3, "0.3333333333"},
      {2.0 / 3, "0.6666666667"},
      {9999999999.0, "9999999999"},  // ten digits in full
      {12345678901.0, "1.23456789e+10"},  // eleven in exponent form
      {0.1, "0.1"},
      {123.456, "123.456"},
      {-1e-5, "-1e-05"},
  };
  // Ten significant digits in the manner of %.10g: eleven digits switch to exponent form, and
  // trailing zeros of the mantissa are dropped, leaving 1.23456789.
  for (const Case& c : cases) {
    DynString s = StrFromNumber(c.value);
    EXPECT_EQ(Bytes(s), c.text) << c.value;
    // Every number text has capacity 80, whatever its length.
    EXPECT_EQ(s.capacity, 80u);
    // The length function must agree with the text it would produce.
    EXPECT_EQ(StrNumberTextLength(c.value), static_cast<int32_t>(std::string(c.text).size()));
  }
}

TEST(NumberText, FloatsAreWidenedExactly) {
  // 0.1f widened to double is not 0.1, and ten digits show the difference.
  EXPECT_EQ(Bytes(StrFromFloat(0.1f)), "0.1000000015");
  EXPECT_EQ(Bytes(StrFromFloat(0.5f)), "0.5");
  EXPECT_EQ(StrFromFloat(0.5f).capacity, 80u);
}

TEST(NumberText, Integers) {
  // The most negative value is printed whole, without overflowing on negation.
  EXPECT_EQ(Bytes(StrFromInt(INT32_MIN)), "-2147483648");
  EXPECT_EQ(Bytes(StrFromInt(0)), "0");
  EXPECT_EQ(StrFromInt(7).capacity, 32u);
  // The sign counts in the length, so -15 has 3 characters.
  EXPECT_EQ(StrIntTextLength(-15), 3);
  EXPECT_EQ(Bytes(StrFromInt64(INT64_MIN)), "-9223372036854775808");
  EXPECT_EQ(Bytes(StrFromInt64(INT64_MAX)), "9223372036854775807");
  EXPECT_EQ(StrFromInt64(1).capacity, 80u);
  // Hex is lowercase, with no leading zeros and no prefix.
  EXPECT_EQ(Bytes(StrFromUnsignedHex(255)), "ff");
  EXPECT_EQ(Bytes(StrFromUnsignedHex(0)), "0");
  EXPECT_EQ(Bytes(StrFromUnsignedHex(0xFFFFFFFFu)), "ffffffff");
  EXPECT_EQ(StrFromUnsignedHex(1).capacity, 32u);
}

TEST(NumberText, IntegersInAnyBase) {
  struct Case {
    int64_t value;
    int32_t base;
    const char* text;
  } cases[] = {
      {255, 16, "ff"},
      {-255, 10, "-255"},
      {-1, 16, "ffffffffffffffff"},
      {0, 2, "0"},
      {35, 36, "z"},
      {-1, 2, "1111111111111111111111111111111111111111111111111111111111111111"},
      {INT64_MIN, 10, "-9223372036854775808"},
      {5, 1, ""},
      {5, 37, ""},
      {5, -10, ""},
  };
  for (const Case& c : cases) {
    char buffer[65];
    // Outside base 10 a negative value prints its 64-bit two's complement, so -1 in base 2 takes
    // 64 digits plus the 0 byte of the 65-byte buffer. Bases outside 2 to 36 leave an empty
    // string, and the buffer is still returned.
    EXPECT_EQ(StrFromInt64Base(c.value, buffer, c.base), buffer);
    EXPECT_STREQ(buffer, c.text) << c.value << " base " << c.base;
  }
}

TEST(NumberText, FormattingWithWidth) {
  struct Case {
    DynString text;
    const char* expected;
  } cases[] = {
      {StrFormatInt(4, 0, 7), "   7"},
      {StrFormatInt(-4, 0, 7), "7   "},
      {StrFormatInt(4.9, 0, 7), "   7"},
      {StrFormatInt(-4.9, 0, 7), "7   "},
      {StrFormatInt(2, 0, 12345), "12345"},
      {StrFormatInt(0, 0, -3), "-3"},
      {StrFormatInt(1, 0, 5), "5"},
      {StrFormatInt64(6, 0, -42), "   -42"},
      {StrFormatInt64(0, 0, INT64_MIN), "-9223372036854775808"},
      {StrFormatNumber(6, 2, 3.14159), "  3.14"},
      {StrFormatNumber(-6, 1, 2.25), "2.2   "},
      {StrFormatNumber(0, 0, 2.5), "2"},
      {StrFormatNumber(0, 3, -0.0005), "-0.001"},
      {StrFormatNumber(0, -1, 1.5), "1.500000"},
  };
  // The width is truncated toward zero, 4.9 as 4. A positive width pads on the left and a negative
  // one on the right, and a text longer than its width is kept whole. Precision sets the number of
  // decimals, and a negative precision falls back to six.
  for (const Case& c : cases) EXPECT_EQ(Bytes(c.text), c.expected);
}

TEST(NumberText, FormattingNeverCuts) {
  DynString wide = StrFormatInt(300, 0, 1);
  // The result grows to the full width of 300 characters.
  ASSERT_EQ(wide.length, 300u);
  EXPECT_EQ(Bytes(wide), std::string(299, ' ') + "1");
  DynString huge = StrFormatNumber(0, 2, 1e300);
  // 1e300 in fixed notation has 301 integer digits; with the point and 2 decimals that makes 304.
  ASSERT_EQ(huge.length, 304u);
  EXPECT_EQ(Bytes(huge).substr(0, 5), "10000");
  EXPECT_EQ(Bytes(huge).substr(301), ".00");
  // Beyond the exact digits of a double every decimal is 0.
  DynString many = StrFormatNumber(0, 1200, 0.5);
  ASSERT_EQ(many.length, 1202u);
  // The exact binary value of 0.5 ends after one decimal, so the remaining 1199 are 0.
  EXPECT_EQ(Bytes(many), "0." + std::string("5") + std::string(1199, '0'));
  // Later, shorter results are not disturbed by the grown static text.
  EXPECT_EQ(Bytes(StrFormatInt(3, 0, 1)), "  1");
}

TEST(NumberText, CharacterCodes) {
  DynString text = StrFromCStr("A\xe9");
  // An empty text gives code 0.
  EXPECT_EQ(StrCharCode(DynString()), 0);
  EXPECT_EQ(StrCharCode(text), 65);
  // Bytes are read as unsigned, so 0xE9 is 233, not negative.
  EXPECT_EQ(StrCharCode(text, 1), 233);
  EXPECT_EQ(StrCharCode(text, -1), 0);
  // Indexes below 0 or at the length give 0.
  EXPECT_EQ(StrCharCode(text, 2), 0);
  DynString a = StrFromCharCode(321);
  // The code is taken modulo 256: 321 - 256 = 65, which is 'A'.
  EXPECT_EQ(Bytes(a), "A");
  DynString zero = StrFromCharCode(0);
  // Code 0 gives a one-byte text holding a 0 byte, not the empty text.
  EXPECT_EQ(zero.length, 1u);
  EXPECT_EQ(zero.data[0], 0);
  EXPECT_EQ(Bytes(a), "A");  // a copy, not the shared text
}

TEST(NumberText, ReadingInt64) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"  -42xyz", -42},
      {"+7", 7},
      {"abc", 0},
      {"", 0},
      {"12 34", 12},
      {"\t\n\v\f\r9", 9},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", INT64_MIN},
      {"-9223372036854775808", INT64_MIN},
      {"- 5", 0},
  };
  // Leading whitespace and one sign are skipped, then digits are read up to the first other
  // character, and a text without leading digits gives 0. One past INT64_MAX wraps to INT64_MIN
  // rather than saturating. The C string and DynString forms must agree.
  for (const Case& c : cases) {
    EXPECT_EQ(StrToInt64(c.text), c.value) << c.text;
    EXPECT_EQ(StrToInt64(StrFromCStr(c.text)), c.value) << c.text;
  }
  // A null C string reads as 0.
  EXPECT_EQ(StrToInt64(static_cast<const char*>(nullptr)), 0);
}

TEST(NumberText, ReadingNumbersAndInts) {
  struct Case {
    const char* text;
    double number;
    int32_t integer;
  } cases[] = {
      {"3.5e2", 350, 3},
      {" 12abc", 12, 12},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-0.25", -0.25, 0},
      {"+.5", 0.5, 0},
      {"1e", 1, 1},
      {"--1", 0, 0},
      {"0x10", 0, 0},
      {"99999999999", 99999999999.0, INT32_MAX},
      {"-99999999999", -99999999999.0, INT32_MIN},
      {"-2147483648", -2147483648.0, INT32_MIN},
      {"1e400", HUGE_VAL, 1},
      {"-1e400", -HUGE_VAL, -1},
      {"1e-400", 0, 1},
  };
  // StrToNumber reads a decimal prefix with an optional exponent. A dangling "e" is ignored,
  // "0x10" stops after the 0, overflow gives plus or minus HUGE_VAL and underflow gives 0.
  // StrToInt reads only the integer digits, so "3.5e2" gives 3 and "1e400" gives 1, and it
  // saturates at the 32-bit limits.
  for (const Case& c : cases) {
    EXPECT_EQ(StrToNumber(c.text), c.number) << c.text;
    EXPECT_EQ(StrToNumber(StrFromCStr(c.text)), c.number) << c.text;
    EXPECT_EQ(StrToInt(c.text), c.integer) << c.text;
    EXPECT_EQ(StrToInt(StrFromCStr(c.text)), c.integer) << c.text;
  }
  EXPECT_EQ(StrToNumber(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(StrToInt(static_cast<const char*>(nullptr)), 0);
}

TEST(NumberText, NumberToInt32TruncatesTowardZero) {
  // Values are truncated toward zero while the result fits, so 2147483647.9 still gives INT32_MAX.
  EXPECT_EQ(NumberToInt32(4.9), 4);
  EXPECT_EQ(NumberToInt32(-4.9), -4);
  EXPECT_EQ(NumberToInt32(2147483647.9), INT32_MAX);
  EXPECT_EQ(NumberToInt32(-2147483648.9), INT32_MIN);
  // Out-of-range values, NaN included, go to INT32_MIN even when INT32_MAX is the nearer limit.
  EXPECT_EQ(NumberToInt32(2147483648.0), INT32_MIN);
  EXPECT_EQ(NumberToInt32(std::nan("")), INT32_MIN);
  EXPECT_EQ(NumberToInt32(-1e300), INT32_MIN);
}

TEST(TextHex, BytesAsHexadecimal) {
  const unsigned char bytes[] = {0, 255, 0x1a};
  // Two hex digits are written per byte with leading zeros kept, and the flag picks uppercase.
  EXPECT_EQ(Bytes(StrHexFromBytes(bytes, 2, false)), "00ff");
  EXPECT_EQ(Bytes(StrHexFromBytes(bytes, 2, true)), "00FF");
  EXPECT_EQ(Bytes(StrHexFromBytes(bytes, 3, false)), "00ff1a");
  // No bytes give the shared empty text with no capacity, and a negative count also gives an empty
  // text.
  EXPECT_EQ(StrHexFromBytes(bytes, 0, false).capacity, 0u);
  EXPECT_EQ(StrHexFromBytes(bytes, -5, false).length, 0u);
  // Digits are read in either case: 'f', 'F' is 15 * 16 + 15 = 255.
  EXPECT_EQ(StrHexPairToByte('f', 'F'), 255);
  EXPECT_EQ(StrHexPairToByte('4', '1'), 65);
  // A pair with a character outside hex gives the code of that second character, here 'g'.
  EXPECT_EQ(StrHexPairToByte('0', 'g'), 'g');
}

}  // namespace
