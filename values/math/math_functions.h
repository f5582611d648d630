// Number functions of the program's library: trigonometry in degrees, powers,
// roots, logarithms, rounding, remainders that give 0 for a zero divisor,
// minimum and maximum with fixed tie rules, and the overlap of two boxes.
#pragma once
#include <cstdint>

inline constexpr double kMathDegToRad = 0.017453292519943295;
inline constexpr double kMathRadToDeg = 57.29577951308232;

double MathSinDeg(double x);
double MathCosDeg(double x);
double MathTanDeg(double x);
double MathAsinDeg(double x);  // 90 at x >= 1, -90 at x <= -1
double MathAcosDeg(double x);  // 0 at x >= 1, 180 at x <= -1
double MathAtan2Deg(double y, double x);
double MathPow(double x, double y);
double MathSqrt(double x);
double MathLog(double x);
double MathFloor(double x);
double MathCeil(double x);
int32_t MathIntMod(int32_t a, int32_t b);
double MathNumMod(double x, double y);

// The first argument wins only when strictly greater (smaller); on a tie and
// whenever either is NaN the result is the second argument.
double MathMaxNum(double a, double b);
double MathMinNum(double a, double b);
double MathMinNumFloat(double a, float b);
int32_t MathMaxInt(int32_t a, int32_t b);
int32_t MathMinInt(int32_t a, int32_t b);
int32_t MathMaxIntNum(int32_t a, double b);

// 1 when the boxes (corner and signed extent each) share at least one point.
int32_t MathBoxesOverlap(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                         int32_t h2);
