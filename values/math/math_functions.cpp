/*
 * Wraps the standard math functions so that angles are in degrees, clamps the inverse sine and
 * cosine at the ends of their domain, gives 0 for a zero divisor, and fixes the tie rules of
 * minimum and maximum. Boxes overlap only when their covered x ranges meet and their covered y
 * ranges meet too.
 */
#include "values/math/math_functions.h"

#include <cmath>

#include "values/text/number_text.h"

namespace {

// These are closed bounds in 64 bits, so a corner plus an extent cannot overflow.
struct CoveredRange {
  int64_t low, high;
};

// A box covers x..x+w-1 for w >= 1, its corner alone for w = 0, and |w|
// coordinates reaching back from the corner for w < 0.
CoveredRange Covered(int32_t corner, int32_t extent) {
  const int64_t x = corner;
  const int64_t end = extent >= 1 ? x + extent - 1 : extent == 0 ? x : x + extent + 1;
  // Corner 10 gives 10..12 for extent 3, 8..10 for extent -3, and 10..10 for extent 0.
  return x < end ? CoveredRange{x, end} : CoveredRange{end, x};
}

bool RangesMeet(CoveredRange a, CoveredRange b) {
  const int64_t low = a.low > b.low ? a.low : b.low;
  const int64_t high = a.high < b.high ? a.high : b.high;
  // Ranges that only touch still meet: 10..12 and 12..14 share 12.
  return low <= high;
}

}  // namespace

double MathSinDeg(double x) { return std::sin(x * kMathDegToRad); }
double MathCosDeg(double x) { return std::cos(x * kMathDegToRad); }
double MathTanDeg(double x) { return std::tan(x * kMathDegToRad); }

double MathAsinDeg(double x) {
  // Inputs past ±1 give the end angles instead of the NaN that std::asin returns outside its
  // domain.
  if (x >= 1) return 90;
  if (x <= -1) return -90;
  return std::asin(x) * kMathRadToDeg;
}

double MathAcosDeg(double x) {
  if (x >= 1) return 0;
  if (x <= -1) return 180;
  return std::acos(x) * kMathRadToDeg;
}

double MathAtan2Deg(double y, double x) { return std::atan2(y, x) * kMathRadToDeg; }
double MathPow(double x, double y) { return std::pow(x, y); }
double MathSqrt(double x) { return std::sqrt(x); }
double MathLog(double x) { return std::log(x); }
double MathFloor(double x) { return std::floor(x); }
double MathCeil(double x) { return std::ceil(x); }

int32_t MathIntMod(int32_t a, int32_t b) {
  // The truncating division of the smallest integer by -1 overflows; its
  // remainder is 0.
  if (b == 0 || b == -1) return 0;
  // The sign follows a: -7 % 3 is -1.
  return a % b;
}

double MathNumMod(double x, double y) {
  if (y == 0) return 0;
  // The sign of the result follows x.
  return std::fmod(x, y);
}

double MathMaxNum(double a, double b) { return a > b ? a : b; }
double MathMinNum(double a, double b) { return a < b ? a : b; }
// b is widened to double before the comparison.
double MathMinNumFloat(double a, float b) { return a < double{b} ? a : double{b}; }
int32_t MathMaxInt(int32_t a, int32_t b) { return b >= a ? b : a; }
int32_t MathMinInt(int32_t a, int32_t b) { return b <= a ? b : a; }

int32_t MathMaxIntNum(int32_t a, double b) {
  const int32_t t = NumberToInt32(b);
  return t >= a ? t : a;
}

int32_t MathBoxesOverlap(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                         int32_t h2) {
  // The y ranges are checked only when the x ranges meet.
  if (!RangesMeet(Covered(x1, w1), Covered(x2, w2))) return 0;
  return RangesMeet(Covered(y1, h1), Covered(y2, h2)) ? 1 : 0;
}
