// Boxes against triangles (separating axes) and spheres against boxes.
#include <algorithm>
#include <cmath>

#include "scene3d/geometry/geom_tests.h"
#include "scene3d/geometry/vec3.h"

namespace {

// Whether the axis separates the box from the triangle: their projections
// onto it do not overlap. A zero axis projects everything onto 0 and never
// separates.
bool Separates(const Vec3& axis, const Vec3& c, const Vec3& a, const Vec3& b, const Vec3& h, const Vec3 (&p)[3]) {
  const float r = std::fabs(Dot(a, axis)) + std::fabs(Dot(b, axis)) + std::fabs(Dot(h, axis));
  const float m = Dot(c, axis);
  const float p0 = Dot(p[0], axis), p1 = Dot(p[1], axis), p2 = Dot(p[2], axis);
  return std::min({p0, p1, p2}) > m + r || std::max({p0, p1, p2}) < m - r;
}

}  // namespace

bool GeomBoxHitsTriangle(const float c[3], const float a[3], const float b[3], const float h[3], const float p0[3],
                         const float p1[3], const float p2[3]) {
  const Vec3 centre = Vec3At(c), axes[3] = {Vec3At(a), Vec3At(b), Vec3At(h)};
  const Vec3 p[3] = {Vec3At(p0), Vec3At(p1), Vec3At(p2)};
  const Vec3 edges[3] = {p[1] - p[0], p[2] - p[1], p[0] - p[2]};
  // The box's three axes, the triangle's normal, then each box axis crossed
  // with each edge.
  for (const Vec3& axis : axes) {
    if (Separates(axis, centre, axes[0], axes[1], axes[2], p)) return false;
  }
  if (Separates(Cross(p[1] - p[0], p[2] - p[0]), centre, axes[0], axes[1], axes[2], p)) return false;
  for (const Vec3& axis : axes) {
    for (const Vec3& edge : edges) {
      if (Separates(Cross(axis, edge), centre, axes[0], axes[1], axes[2], p)) return false;
    }
  }
  return true;
}

bool GeomSphereHitsBox(const float p[3], float r2, float hx, float hy, float hz) {
  const float half[3] = {hx, hy, hz};
  float d = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -half[i]) {
      d += (p[i] + half[i]) * (p[i] + half[i]);
    } else if (p[i] > half[i]) {
      d += (p[i] - half[i]) * (p[i] - half[i]);
    }
  }
  return d <= r2;
}
