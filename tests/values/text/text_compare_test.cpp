/*
 * Tests the text comparisons, both the StrCompare* functions and the operators, on text against
 * text and on text against a number. Texts can be DynString or zero-terminated, in every operand
 * order. Relate gathers the six named functions into one Relations row and RelateOperators gathers
 * the six operators, so each case checks a whole row at once against kLess, kEqual, kGreater or
 * kNaN. A text compared with a number is read as a number first. The three-way forms return a
 * sign, and for numbers exactly -1, 0 or 1 in these cases.
 */
#include "values/text/text_compare.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The six relations in one row: ==, !=, <, <=, >, >=.
struct Relations {
  // One flag per relation, in the order the row constants and operator<< use.
  bool eq, ne, lt, le, gt, ge;
  // The defaulted equality compares all six flags, which is what lets EXPECT_EQ compare a whole
  // row.
  bool operator==(const Relations&) const = default;
};

// A template, so one helper covers every pairing of DynString, const char* and number kinds for
// which a StrCompare* overload exists.
template <typename A, typename B>
Relations Relate(const A& a, const B& b) {
  return {StrCompareEq(a, b), StrCompareNe(a, b), StrCompareLt(a, b),
          StrCompareLe(a, b), StrCompareGt(a, b), StrCompareGe(a, b)};
}

// Used only on pairs with at least one DynString or number, because == on two const char* compares
// pointers in the language, not bytes.
template <typename A, typename B>
Relations RelateOperators(const A& a, const B& b) {
  return {a == b, a != b, a < b, a <= b, a > b, a >= b};
}

// Prints the flags as 0/1 digits in row order, so a failure shows kLess as 011100.
std::ostream& operator<<(std::ostream& os, const Relations& r) {
  return os << r.eq << r.ne << r.lt << r.le << r.gt << r.ge;
}

// The rows that hold when a single ordering decides; kNaN has only != true, because an unordered
// pair fails every ordering relation.
constexpr Relations kLess{false, true, true, true, false, false};
constexpr Relations kEqual{true, false, false, true, false, true};
constexpr Relations kGreater{false, true, false, false, true, true};
constexpr Relations kNaN{false, true, false, false, false, false};

// Byte order is plain and unsigned: "B" (0x42) is below "a" (0x61), with no folding of case, and
// "\x7f" is below "\x80".
TEST(TextCompare, TextsInByteOrderEveryOperandOrder) {
  struct Case {
    const char* a;
    const char* b;
    Relations expected;
  } cases[] = {
      {"abc", "abd", kLess}, {"abc", "abcd", kLess}, {"", "a", kLess},        {"B", "a", kLess},
      {"\x7f", "\x80", kLess}, {"abc", "abc", kEqual}, {"", "", kEqual},       {"b", "a", kGreater},
      {"\xff", "z", kGreater},
  };
  for (const Case& c : cases) {
    DynString a = StrFromCStr(c.a), b = StrFromCStr(c.b);
    // Each case runs with both operands as DynString, with each one zero-terminated in turn, and
    // with both zero-terminated.
    EXPECT_EQ(Relate(a, b), c.expected) << c.a << " " << c.b;
    EXPECT_EQ(Relate(a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_EQ(Relate(c.a, b), c.expected) << c.a << " " << c.b;
    EXPECT_EQ(Relate(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_EQ(RelateOperators(a, b), c.expected);
    EXPECT_EQ(RelateOperators(a, c.b), c.expected);
    EXPECT_EQ(RelateOperators(c.a, b), c.expected);
  }
  // The three-way form only promises a sign, so only the sign is checked.
  EXPECT_EQ(StrCompare(StrFromCStr("abc"), "abc"), 0);
  EXPECT_LT(StrCompare(StrFromCStr("a"), "b"), 0);
  EXPECT_GT(StrCompare(StrFromCStr("b"), "a"), 0);
}

// A DynString compares by its stored length, while a zero-terminated text stops at its first 0.
TEST(TextCompare, EmbeddedZeroAndNullTexts) {
  DynString withZero = StrFromBytes("a\0b", 3);
  // Neither == (length and bytes differ) nor != (byte order sees "a" and "a").
  EXPECT_EQ(Relate(withZero, "a"), (Relations{false, false, false, true, false, true}));
  EXPECT_EQ(RelateOperators(withZero, "a"), (Relations{false, false, false, true, false, true}));
  EXPECT_EQ(RelateOperators("a", withZero), (Relations{false, false, false, true, false, true}));
  EXPECT_EQ(RelateOperators(withZero, StrFromCStr("a")), (Relations{false, false, false, true, false, true}));
  // Two DynStrings with the same three bytes, embedded 0 included, are equal.
  EXPECT_EQ(RelateOperators(withZero, StrFromBytes("a\0b", 3)), kEqual);
  // A null zero-terminated text compares as the empty text, on either side and against an empty
  // DynString.
  const char* null = nullptr;
  EXPECT_EQ(Relate(null, ""), kEqual);
  EXPECT_EQ(Relate(DynString(), null), kEqual);
  EXPECT_EQ(Relate(null, StrFromCStr("a")), kLess);
  EXPECT_EQ(StrCompare(DynString(), null), 0);
}

// The text is read as a number and the two numbers are compared.
TEST(TextCompare, TextsWithNumbers) {
  const double nan = std::nan("");
  // Text on the left.
  EXPECT_EQ(Relate(StrFromCStr("  -42"), int64_t{-42}), kEqual);
  // Reading stops at the first byte that cannot continue the number, so "12abc" reads as 12.
  EXPECT_EQ(Relate(StrFromCStr("12abc"), int64_t{12}), kEqual);
  EXPECT_EQ(Relate(DynString(), int64_t{0}), kEqual);
  // A text with no number reads as 0, and 0 is below 1.
  EXPECT_EQ(Relate(StrFromCStr("x"), int64_t{1}), kLess);
  EXPECT_EQ(Relate(StrFromCStr("0.1"), 0.1f), kLess);  // 0.100000001490116... widened
  EXPECT_EQ(Relate(StrFromCStr("0.5"), 0.5f), kEqual);
  // Against a double the parsed 0.1 matches exactly.
  EXPECT_EQ(Relate(StrFromCStr("0.1"), 0.1), kEqual);
  EXPECT_EQ(Relate(StrFromCStr("3"), nan), kNaN);
  EXPECT_EQ(Relate(StrFromCStr("7"), int32_t{5}), kGreater);
  EXPECT_EQ(Relate("9223372036854775808", INT64_MIN), kEqual);  // wraps like StrToInt64
  // Text on the right: the relation reads left to right.
  EXPECT_EQ(Relate(int64_t{5}, StrFromCStr("7")), kLess);
  EXPECT_EQ(Relate(int32_t{5}, StrFromCStr("7")), kLess);
  EXPECT_EQ(Relate(int32_t{5}, "7"), kLess);
  // With the float on the left, its widened value 0.100000001... lies above the parsed 0.1.
  EXPECT_EQ(Relate(0.1f, "0.1"), kGreater);
  EXPECT_EQ(Relate(nan, "3"), kNaN);
  EXPECT_EQ(Relate(2.5, StrFromCStr("2.5")), kEqual);
  // "abc" reads as 0, so it equals 0.
  EXPECT_EQ(Relate("abc", 0), kEqual);
  // A NaN operand gives the kNaN row whatever the text holds.
  EXPECT_EQ(Relate(nan, StrFromCStr("nan")), kNaN);
  // Operators pick the exact kind: a float is widened, a double is not.
  DynString tenth = StrFromCStr("0.1");
  EXPECT_EQ(RelateOperators(tenth, 0.1f), kLess);
  EXPECT_EQ(RelateOperators(tenth, 0.1), kEqual);
  EXPECT_EQ(RelateOperators(int64_t{5}, StrFromCStr("7")), kLess);
  EXPECT_EQ(RelateOperators(StrFromCStr("3"), nan), kNaN);
  EXPECT_EQ(RelateOperators(StrFromCStr("7"), 5), kGreater);
  EXPECT_EQ(RelateOperators(5, StrFromCStr("7")), kLess);
  EXPECT_EQ(RelateOperators(StrFromCStr("4000000000"), int64_t{4000000000}), kEqual);
  EXPECT_EQ(RelateOperators(StrFromCStr("4000000000"), INT32_MAX), kEqual);  // atoi stops at the bound
}

// The three-way form returns 0 whenever the pair is unordered, so 0 does not by itself mean equal.
TEST(TextCompare, ThreeWayWithNumbers) {
  EXPECT_EQ(StrCompareNumber(StrFromCStr("3"), std::nan("")), 0);
  // The text "nan" against 1.0 also yields 0.
  EXPECT_EQ(StrCompareNumber(StrFromCStr("nan"), 1.0), 0);
  EXPECT_EQ(StrCompareNumber(StrFromCStr("2"), 3.0), -1);
  EXPECT_EQ(StrCompareNumber(StrFromCStr("4"), 3.0), 1);
  EXPECT_EQ(StrCompareNumber(StrFromCStr("3"), 3.0), 0);
  // "abc" reads as 0, so it compares equal to 0.
  EXPECT_EQ(StrCompareInt(StrFromCStr("abc"), 0), 0);
  EXPECT_EQ(StrCompareInt(StrFromCStr("-1"), 0), -1);
  EXPECT_EQ(StrCompareInt(StrFromCStr("8"), 7), 1);
}

}  // namespace
