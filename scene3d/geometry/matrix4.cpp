#include "scene3d/geometry/matrix4.h"

#include <cmath>
#include <cstring>
#include <utility>

void MatIdentity(float m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = 0.0f;
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void MatMultiply(float out[16], const float a[16], const float b[16]) {
  float r[16];
  for (int c = 0; c < 4; ++c) {
    const float b0 = b[c * 4], b1 = b[c * 4 + 1], b2 = b[c * 4 + 2], b3 = b[c * 4 + 3];
    for (int row = 0; row < 4; ++row) r[c * 4 + row] = a[row] * b0 + a[4 + row] * b1 + a[8 + row] * b2 + a[12 + row] * b3;
  }
  MatCopy(out, r);
}

void MatScaleRight(float c[16], float x, float y, float z) {
  for (int row = 0; row < 4; ++row) {
    c[row] *= x;
    c[4 + row] *= y;
    c[8 + row] *= z;
  }
}

namespace {

// The upper-left 3 x 3 of the rotation, column-major; false for a too short axis.
bool Rotation3(float r[9], float angle, float x, float y, float z) {
  // An axis along a coordinate axis is a unit vector already (up to its sign).
  if (y == 0.0f && z == 0.0f && x != 0.0f) {
    x = x > 0.0f ? 1.0f : -1.0f;
  } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
    y = y > 0.0f ? 1.0f : -1.0f;
  } else if (x == 0.0f && y == 0.0f && z != 0.0f) {
    z = z > 0.0f ? 1.0f : -1.0f;
  } else {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 0.0001f) return false;
    x /= length;
    y /= length;
    z /= length;
  }
  const float radians = angle * kSceneRadiansPerDegree;
  const float s = std::sin(radians), c = std::cos(radians), k = 1.0f - c;
  r[0] = x * x * k + c;
  r[1] = y * x * k + z * s;
  r[2] = x * z * k - y * s;
  r[3] = x * y * k - z * s;
  r[4] = y * y * k + c;
  r[5] = y * z * k + x * s;
  r[6] = x * z * k + y * s;
  r[7] = y * z * k - x * s;
  r[8] = z * z * k + c;
  return true;
}

}  // namespace

bool MatRotation(float out[16], float angle, float x, float y, float z) {
  float r[9];
  if (!Rotation3(r, angle, x, y, z)) return false;
  for (int i = 0; i < 16; ++i) out[i] = 0.0f;
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 4 + row] = r[col * 3 + row];
  out[15] = 1.0f;
  return true;
}

namespace {

// c := c * a rotation about a coordinate axis, which mixes only the two
// columns i and j: ci := ci cos + cj sin, cj := cj cos - ci sin.
void RotateColumns(float c[16], int i, int j, float radians) {
  const float s = std::sin(radians), k = std::cos(radians);
  for (int row = 0; row < 4; ++row) {
    const float a = c[i * 4 + row], b = c[j * 4 + row];
    c[i * 4 + row] = a * k + b * s;
    c[j * 4 + row] = b * k - a * s;
  }
}

}  // namespace

void MatRotateRight(float c[16], float angle, float x, float y, float z) {
  // A rotation about a coordinate axis (either way) is taken directly.
  const float radians = angle * kSceneRadiansPerDegree;
  if (y == 0.0f && z == 0.0f && x != 0.0f) return RotateColumns(c, 1, 2, x > 0.0f ? radians : -radians);
  if (x == 0.0f && z == 0.0f && y != 0.0f) return RotateColumns(c, 2, 0, y > 0.0f ? radians : -radians);
  if (x == 0.0f && y == 0.0f && z != 0.0f) return RotateColumns(c, 0, 1, z > 0.0f ? radians : -radians);
  float r[9];
  if (!Rotation3(r, angle, x, y, z)) return;
  // The rotation leaves the fourth column alone; columns 0 to 2 mix.
  float out[12];
  for (int col = 0; col < 3; ++col) {
    const float r0 = r[col * 3], r1 = r[col * 3 + 1], r2 = r[col * 3 + 2];
    for (int row = 0; row < 4; ++row) out[col * 4 + row] = c[row] * r0 + c[4 + row] * r1 + c[8 + row] * r2;
  }
  std::memcpy(c, out, sizeof out);
}

void MatTransform(const float m[16], float x, float y, float z, float w, float out[4]) {
  for (int row = 0; row < 4; ++row) out[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
}

bool MatInvertGaussJordan(const float m[16], float out[16]) {
  // Rows of [m | identity], eliminated column by column with the row of the
  // largest pivot candidate swapped up.
  float a[4][8];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[c * 4 + r];
      a[r][4 + c] = r == c ? 1.0f : 0.0f;
    }
  }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    if (a[pivot][col] == 0.0f) return false;
    if (pivot != col) std::swap(a[pivot], a[col]);
    const float scale = 1.0f / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= scale;
    for (int r = 0; r < 4; ++r) {
      if (r == col || a[r][col] == 0.0f) continue;
      const float f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out[c * 4 + r] = a[r][4 + c];
  }
  return true;
}
