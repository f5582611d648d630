// 4 x 4 matrices of 16 floats in column-major order (element m[c * 4 + r] is
// row r of column c), as OpenGL keeps them; products are taken on the right,
// as glMultMatrixf takes them. Pure arithmetic: no GL calls.
#pragma once
#include <cstring>

// Degrees to radians in single precision, as the 3D library converts.
constexpr float kSceneRadiansPerDegree = 0.017453292f;

void MatIdentity(float m[16]);
inline void MatCopy(float out[16], const float m[16]) { std::memcpy(out, m, sizeof(float) * 16); }
// out := a * b; out may be a or b.
void MatMultiply(float out[16], const float a[16], const float b[16]);
// c := c * translation(x, y, z): only the fourth column changes.
inline void MatTranslateRight(float c[16], float x, float y, float z) {
  for (int row = 0; row < 4; ++row) c[12 + row] = c[row] * x + c[4 + row] * y + c[8 + row] * z + c[12 + row];
}
// c := c * scale(x, y, z).
void MatScaleRight(float c[16], float x, float y, float z);
// The published glRotate matrix for an angle in degrees about the axis
// (x, y, z), which is divided by its length; false (out untouched) when the
// axis is 0.0001 long or shorter.
bool MatRotation(float out[16], float angle, float x, float y, float z);
// c := c * the rotation above; nothing for an axis 0.0001 long or shorter.
void MatRotateRight(float c[16], float angle, float x, float y, float z);
// out := m * (x, y, z, w).
void MatTransform(const float m[16], float x, float y, float z, float w, float out[4]);
// out := the inverse of m by Gauss-Jordan elimination with partial
// pivoting; false (out untouched) when a pivot is exactly 0.
bool MatInvertGaussJordan(const float m[16], float out[16]);
// Whether the upper-left 3 x 3 block (rotation and scale) is the identity.
inline bool MatUpperLeftIsIdentity(const float m[16]) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      if (m[c * 4 + r] != (c == r ? 1.0f : 0.0f)) return false;
    }
  }
  return true;
}
