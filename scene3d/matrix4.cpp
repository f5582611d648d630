/*
 * Column-major 4 x 4 float matrix arithmetic with no GL calls: identity, copy, products taken on
 * the right, translation, scaling, the glRotate rotation and transforming a four-component vector.
 */
#include "scene3d/matrix4.h"

#include <cmath>

void MatIdentity(float m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = 0.0f;
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void MatCopy(float out[16], const float m[16]) {
  for (int i = 0; i < 16; ++i) out[i] = m[i];
}

void MatMultiply(float out[16], const float a[16], const float b[16]) {
  // The product is built in r first, so out may be a or b without reading half-written entries.
  float r[16];
  for (int c = 0; c < 4; ++c) {
    const float b0 = b[c * 4], b1 = b[c * 4 + 1], b2 = b[c * 4 + 2], b3 = b[c * 4 + 3];
    for (int row = 0; row < 4; ++row) r[c * 4 + row] = a[row] * b0 + a[4 + row] * b1 + a[8 + row] * b2 + a[12 + row] * b3;
  }
  MatCopy(out, r);
}

void MatTranslateRight(float c[16], float x, float y, float z) {
  // Only the fourth column changes: c0 * x + c1 * y + c2 * z + c3.
  for (int row = 0; row < 4; ++row) c[12 + row] = c[row] * x + c[4 + row] * y + c[8 + row] * z + c[12 + row];
}

// Columns 0, 1 and 2 are multiplied by x, y and z; the fourth column, the translation, stays.
void MatScaleRight(float c[16], float x, float y, float z) {
  for (int row = 0; row < 4; ++row) {
    c[row] *= x;
    c[4 + row] *= y;
    c[8 + row] *= z;
  }
}

bool MatRotation(float out[16], float angle, float x, float y, float z) {
  float length = std::sqrt(x * x + y * y + z * z);
  // A too short axis returns false and leaves out untouched, for example (0, 0, 0.00005).
  if (length <= 0.0001f) return false;
  x /= length;
  y /= length;
  z /= length;
  const float radians = angle * kSceneRadiansPerDegree;
  const float s = std::sin(radians), c = std::cos(radians), k = 1.0f - c;
  out[0] = x * x * k + c;
  out[1] = y * x * k + z * s;
  out[2] = x * z * k - y * s;
  out[3] = 0.0f;
  out[4] = x * y * k - z * s;
  out[5] = y * y * k + c;
  out[6] = y * z * k + x * s;
  out[7] = 0.0f;
  out[8] = x * z * k + y * s;
  out[9] = y * z * k - x * s;
  out[10] = z * z * k + c;
  out[11] = 0.0f;
  out[12] = out[13] = out[14] = 0.0f;
  out[15] = 1.0f;
  return true;
}

// With w = 1 the translation column applies; with w = 0 only the upper-left 3 x 3 does.
void MatTransform(const float m[16], float x, float y, float z, float w, float out[4]) {
  for (int row = 0; row < 4; ++row) out[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
}
