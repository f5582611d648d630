// Three-component vectors in single precision for the 3D library's
// geometry: sums, products, dot and cross products, and normalising by the
// library's rule (a vector whose squared length is not above 1e-7 is left
// as it is, so a near-zero vector never turns into NaN or a huge one).
#pragma once
#include <cmath>

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// The three floats at p.
inline Vec3 Vec3At(const float* p) { return {p[0], p[1], p[2]}; }
inline void Vec3Store(const Vec3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(const Vec3& a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The length, 0 when the squared length is not above 1e-7.
inline float Vec3Length(const Vec3& v) {
  const float squared = Dot(v, v);
  return squared > 1e-7f ? std::sqrt(squared) : 0.0f;
}
// v divided by its length; v itself when its squared length is not above
// 1e-7 (or its length rounds to 0).
inline Vec3 Vec3Normalised(const Vec3& v) {
  const float length = Vec3Length(v);
  return length == 0.0f ? v : Vec3{v.x / length, v.y / length, v.z / length};
}
