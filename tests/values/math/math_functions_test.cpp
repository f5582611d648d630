/*
 * Checks the math helpers: degree-based trigonometry with arc inputs outside -1 to 1 clamped to
 * the ends, and remainders that return 0 for a zero divisor. It also checks minimum and maximum,
 * which return the second argument unless the first wins strictly, and an integer box overlap test
 * that must not overflow at the 32-bit limits.
 */
#include "values/math/math_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(MathFunctions, DegreesAndArcEnds) {
  EXPECT_EQ(MathSinDeg(90), 1);
  EXPECT_NEAR(MathCosDeg(90), 6.123e-17, 1e-19);  // the factor is applied first: not 0
  EXPECT_NEAR(MathTanDeg(45), 1, 1e-15);
  struct Case {
    double (*f)(double);
    double x, expected;
  } cases[] = {
      {MathAsinDeg, 1.5, 90}, {MathAsinDeg, 1, 90},  {MathAsinDeg, -1, -90}, {MathAsinDeg, -7, -90},
      {MathAcosDeg, -2, 180}, {MathAcosDeg, 1, 0},   {MathAcosDeg, 3, 0},    {MathAcosDeg, 0, 90},
  };
  // Arcsine and arccosine clamp inputs beyond -1 and 1 to the ends: 1.5 gives 90 and -2 gives 180.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.f(c.x), c.expected) << c.x;
  EXPECT_TRUE(std::isnan(MathAsinDeg(kNaN)));
  EXPECT_DOUBLE_EQ(MathAtan2Deg(1, -1), 135);
  // Both arguments 0 give 0.
  EXPECT_EQ(MathAtan2Deg(0, 0), 0);
  EXPECT_EQ(MathPow(2, 10), 1024);
  EXPECT_EQ(MathSqrt(9), 3);
  EXPECT_TRUE(std::isnan(MathSqrt(-1)));
  EXPECT_DOUBLE_EQ(MathLog(std::exp(2.0)), 2);
  EXPECT_EQ(MathFloor(-1.5), -2);
  EXPECT_EQ(MathCeil(-1.5), -1);
}

TEST(MathFunctions, RemaindersToleratingZero) {
  struct IntCase {
    int32_t a, b, expected;
  } ints[] = {{-7, 3, -1}, {7, -3, 1}, {7, 0, 0}, {INT32_MIN, -1, 0}, {INT32_MIN, 3, -2}, {9, 3, 0}};
  for (const IntCase& c : ints) EXPECT_EQ(MathIntMod(c.a, c.b), c.expected) << c.a << " % " << c.b;
  EXPECT_EQ(MathNumMod(-7.5, 2), -1.5);
  EXPECT_EQ(MathNumMod(5, 0), 0);
  // Negative zero counts as a zero divisor too, but a NaN divisor still gives NaN.
  EXPECT_EQ(MathNumMod(5, -0.0), 0);
  EXPECT_TRUE(std::isnan(MathNumMod(5, kNaN)));
}

TEST(MathFunctions, MinimumAndMaximumTieRules) {
  // Only a strictly greater first argument wins, so NaN in first place yields 3 and NaN in second
  // place yields NaN.
  EXPECT_EQ(MathMaxNum(kNaN, 3), 3);
  EXPECT_TRUE(std::isnan(MathMaxNum(3, kNaN)));
  EXPECT_EQ(MathMinNum(kNaN, 3), 3);
  EXPECT_TRUE(std::signbit(MathMinNum(0.0, -0.0)));  // a tie gives the second
  EXPECT_FALSE(std::signbit(MathMaxNum(-0.0, 0.0)));
  EXPECT_TRUE(std::signbit(MathMaxNum(0.0, -0.0)));
  EXPECT_EQ(MathMaxNum(2, 5), 5);
  EXPECT_EQ(MathMinNum(2, 5), 2);
  // The double is compared with the float widened to double, and the smaller exact value is
  // returned.
  EXPECT_EQ(MathMinNumFloat(0.7, 0.7f), double{0.7f});  // the widened float is below 0.7
  EXPECT_EQ(MathMinNumFloat(0.1, 0.1f), 0.1);          // and above 0.1
  EXPECT_EQ(MathMinNumFloat(1, 2.5f), 1);
  EXPECT_EQ(MathMaxInt(3, 9), 9);
  EXPECT_EQ(MathMinInt(3, 9), 3);
  EXPECT_EQ(MathMaxIntNum(3, 3.9), 3);
  // The number side counts after truncation toward zero, 4.9 as 4 and -2.9 as -2, and NaN leaves
  // the integer.
  EXPECT_EQ(MathMaxIntNum(3, 4.9), 4);
  EXPECT_EQ(MathMaxIntNum(-3, -2.9), -2);
  EXPECT_EQ(MathMaxIntNum(3, kNaN), 3);
}

TEST(MathFunctions, BoxOverlap) {
  struct Case {
    int32_t b[8];
    int32_t expected;
  } cases[] = {
      {{0, 0, 10, 10, 9, 9, 5, 5}, 1},       // share the point (9, 9)
      {{0, 0, 10, 10, 10, 0, 5, 5}, 0},      // x ranges 0..9 and 10..14
      {{5, 5, -3, -3, 0, 0, 4, 4}, 1},       // 3..5 meets 0..3
      {{5, 5, -2, -2, 0, 0, 4, 4}, 0},       // 4..5 misses 0..3
      {{3, 0, 0, 5, 3, 2, 1, 1}, 1},         // width 0: the corner column alone
      {{3, 0, 0, 5, 4, 2, 1, 1}, 0},
      {{0, 0, 5, 5, 0, 5, 5, 5}, 0},         // y ranges 0..4 and 5..9
      {{INT32_MAX, 0, INT32_MAX, 1, INT32_MAX, 0, 1, 1}, 1},  // no overflow
      {{INT32_MIN, 0, INT32_MIN, 1, INT32_MIN, 0, 1, 1}, 1},
  };
  // Each row holds the x, y, width and height of the first box, then those of the second.
  for (const Case& c : cases) {
    const int32_t* b = c.b;
    EXPECT_EQ(MathBoxesOverlap(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]), c.expected)
        << b[0] << "," << b[1] << "," << b[2] << "," << b[3] << " / " << b[4] << "," << b[5] << "," << b[6] << ","
        << b[7];
  }
}

}  // namespace
