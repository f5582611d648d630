#include "scene3d/geometry/view_math.h"

#include <cmath>

#include "scene3d/geometry/matrix4.h"

namespace {

// The widest angle the field of view is taken to: 89 degrees as a float.
constexpr float kWidestFovRadians = 1.553343f;

void Cross(const float a[3], const float b[3], float out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// Divides by the length unless the length is 0.
void NormaliseUnlessZero(float v[3]) {
  float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length == 0.0f) return;
  v[0] /= length;
  v[1] /= length;
  v[2] /= length;
}

}  // namespace

float SceneTangentPolynomial(float x) {
  const float s = x * x;
  return x * (1.0f + s * (0.3333314f + s * (0.1333924f + s * (0.05337406f +
                                                          s * (0.02456509f + s * (0.002900525f + s * 0.009516809f))))));
}

float SceneWidenedFovTangent(float fov) {
  const float widened = fov + 5.0f;
  if (widened <= 89.0f) return static_cast<float>(std::tan(static_cast<double>(widened * kSceneRadiansPerDegree)));
  return SceneOrthoFovTangent();
}

float SceneOrthoFovTangent() { return static_cast<float>(std::tan(static_cast<double>(kWidestFovRadians))); }

void SceneFrustumMatrix(float l, float r, float b, float t, float n, float f, float out[16]) {
  for (int i = 0; i < 16; ++i) out[i] = 0.0f;
  out[0] = 2.0f * n / (r - l);
  out[5] = 2.0f * n / (t - b);
  out[8] = (r + l) / (r - l);
  out[9] = (t + b) / (t - b);
  out[10] = -(f + n) / (f - n);
  out[11] = -1.0f;
  out[14] = -2.0f * f * n / (f - n);
}

void SceneLookAtMatrix(const float eye[3], const float target[3], const float up[3], float out[16]) {
  float f[3] = {eye[0] - target[0], eye[1] - target[1], eye[2] - target[2]};
  NormaliseUnlessZero(f);
  float s[3], u[3];
  Cross(up, f, s);
  NormaliseUnlessZero(s);
  Cross(f, s, u);
  NormaliseUnlessZero(u);
  for (int i = 0; i < 16; ++i) out[i] = 0.0f;
  for (int c = 0; c < 3; ++c) {
    out[c * 4] = s[c];
    out[c * 4 + 1] = u[c];
    out[c * 4 + 2] = f[c];
  }
  out[15] = 1.0f;
  MatTranslateRight(out, -eye[0], -eye[1], -eye[2]);
}

void SceneFrustumPlanes(const float projection[16], const float view[16], FrustumPlane planes[6]) {
  float c[16];
  MatMultiply(c, projection, view);
  // Row i of c is (c[i], c[4 + i], c[8 + i], c[12 + i]); each plane is row 3
  // plus or minus one of the other rows.
  static constexpr int kRow[6] = {0, 0, 1, 1, 2, 2};
  static constexpr float kSign[6] = {-1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
  for (int p = 0; p < 6; ++p) {
    const int i = kRow[p];
    const float k = kSign[p];
    float a = c[3] + k * c[i], b = c[7] + k * c[4 + i], cc = c[11] + k * c[8 + i], d = c[15] + k * c[12 + i];
    // A plane whose normal has no length is kept as it is, as every 3D vector is.
    float squared = a * a + b * b + cc * cc;
    if (squared > 1e-7f) {
      float length = std::sqrt(squared);
      a /= length;
      b /= length;
      cc /= length;
      d /= length;
    }
    planes[p] = {a, b, cc, d};
  }
}
