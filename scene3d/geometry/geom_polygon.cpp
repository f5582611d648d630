// Spheres and segments against polygons: the polygon's plane, the angle-sum
// test of a point inside it and the distance of its edges.
#include <algorithm>
#include <cmath>

#include "scene3d/geometry/geom_tests.h"
#include "scene3d/geometry/vec3.h"

namespace {

constexpr float kFullTurnShare = 6.2203536f;  // 0.99 of 2 pi: rounding leaves inner points a little short
constexpr float kDegenerate = 1e-8f;

Vec3 Corner(const float* polygon, int32_t i) { return Vec3At(polygon + 3 * i); }

// The unit normal (p2 - p0) x (p1 - p0) of the polygon's first three corners.
Vec3 PlaneNormal(const float* polygon) {
  const Vec3 p0 = Corner(polygon, 0);
  return Vec3Normalised(Cross(Corner(polygon, 2) - p0, Corner(polygon, 1) - p0));
}

}  // namespace

bool GeomSphereHitsPolygon(const float* polygon, const float centre[3], int32_t n, float radius) {
  if (n < 3) return false;
  const Vec3 normal = PlaneNormal(polygon), c = Vec3At(centre);
  const float distance = Dot(normal, c) - Dot(normal, Corner(polygon, 0));
  if (!(std::fabs(distance) < radius)) return false;
  float dropped[3];
  Vec3Store(c - normal * distance, dropped);
  if (GeomPointInPolygon(dropped, polygon, n)) return true;
  return GeomEdgeHitsSphere(centre, polygon, n, radius);
}

bool GeomPointInPolygon(const float p[3], const float* polygon, int32_t n) {
  const Vec3 point = Vec3At(p);
  float sum = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const Vec3 a = Corner(polygon, i) - point, b = Corner(polygon, (i + 1) % n) - point;
    const float la = Vec3Length(a), lb = Vec3Length(b);
    if (la * lb > kDegenerate) {
      // Rounding can put the cosine of a straight angle just past -1 or 1,
      // where the arc cosine has no value; an edge point would then read as
      // outside.
      sum += std::acos(std::clamp(Dot(a, b) / (la * lb), -1.0f, 1.0f));
    }
  }
  return sum >= kFullTurnShare;
}

bool GeomEdgeHitsSphere(const float centre[3], const float* polygon, int32_t n, float radius) {
  const Vec3 c = Vec3At(centre);
  for (int32_t i = 0; i < n; ++i) {
    const Vec3 a = Corner(polygon, i), b = Corner(polygon, (i + 1) % n);
    const Vec3 dir = Vec3Normalised(b - a);
    const float length = std::sqrt(Dot(b - a, b - a));
    const float t = Dot(dir, c - a);
    Vec3 closest = a + dir * t;
    if (length < kDegenerate || t <= 0.0f) {
      closest = a;
    } else if (t >= length) {
      closest = b;
    }
    const Vec3 gap = c - closest;
    if (std::sqrt(Dot(gap, gap)) < radius) return true;
  }
  return false;
}

int32_t GeomClassifySphere(const float centre[3], const float n[3], const float point[3], float radius,
                           float* distance) {
  const Vec3 normal = Vec3At(n);
  const float d = Dot(normal, Vec3At(centre)) - Dot(normal, Vec3At(point));
  *distance = d;
  if (std::fabs(d) < radius) return 1;
  if (d > radius) return 2;
  return 0;
}

void GeomLinePlanePoint(float out[3], const float n[3], const float p0[3], const float p1[3], float d) {
  const Vec3 normal = Vec3At(n), start = Vec3At(p0);
  const Vec3 dir = Vec3Normalised(Vec3At(p1) - start);
  const float denom = Dot(normal, dir);
  if (denom == 0.0f) {
    Vec3Store(start, out);
    return;
  }
  const float t = -(Dot(normal, start) + d) / denom;
  Vec3Store(start + dir * t, out);
}

bool GeomLineHitsPolygon(const float* polygon, const float p0[3], const float p1[3], int32_t n) {
  if (n < 3) return false;
  const Vec3 normal = PlaneNormal(polygon);
  const float d = -Dot(normal, Corner(polygon, 0));
  if ((Dot(normal, Vec3At(p0)) + d) * (Dot(normal, Vec3At(p1)) + d) >= 0.0f) return false;
  float crossing[3];
  float nf[3];
  Vec3Store(normal, nf);
  GeomLinePlanePoint(crossing, nf, p0, p1, d);
  return GeomPointInPolygon(crossing, polygon, n);
}
