// Lines and cones against triangles.
#include "scene3d/geometry/geom_tests.h"
#include "scene3d/geometry/vec3.h"

float GeomRayHitsTriangle(const float p0[3], const float p1[3], const float p2[3], const float o[3],
                          const float q[3]) {
  const Vec3 corner = Vec3At(p0), origin = Vec3At(o);
  const Vec3 e1 = Vec3At(p1) - corner, e2 = Vec3At(p2) - corner;
  const Vec3 n = Cross(e1, e2);
  if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) return 0.0f;
  const Vec3 dd = Vec3At(q) - origin;
  const float denom = Dot(n, dd);
  if (denom == 0.0f) return 0.0f;
  const float t = -Dot(n, origin - corner) / denom;
  const Vec3 w = origin + dd * t - corner;
  // Barycentric coordinates of the crossing. The tests are written so that
  // a NaN (a triangle too thin for single precision) fails them.
  const float uu = Dot(e1, e1), uv = Dot(e1, e2), vv = Dot(e2, e2);
  const float wu = Dot(w, e1), wv = Dot(w, e2);
  const float den = uv * uv - uu * vv;
  const float s = (uv * wv - vv * wu) / den;
  if (!(s >= 0.0f && s <= 1.0f)) return 0.0f;
  const float s2 = (uv * wu - uu * wv) / den;
  if (!(s2 >= 0.0f && s + s2 <= 1.0f)) return 0.0f;
  return t;
}

bool GeomConeHitsTriangle(const float axis[3], const float apex[3], float cosine, const float p0[3],
                          const float p1[3], const float p2[3]) {
  const Vec3 a = Vec3At(axis), v = Vec3At(apex);
  const Vec3 p[3] = {Vec3At(p0), Vec3At(p1), Vec3At(p2)};
  const float c2 = cosine * cosine;

  // Corners: one inside the cone decides; those in front of the apex but
  // outside are marked for the edges and the face.
  Vec3 d[3];
  float along[3];
  int marked = 0;
  for (int i = 0; i < 3; ++i) {
    d[i] = p[i] - v;
    along[i] = Dot(a, d[i]);
    if (along[i] >= 0.0f) {
      if (along[i] * along[i] - c2 * Dot(d[i], d[i]) >= 0.0f) return true;
      marked |= 1 << i;
    }
  }
  if (marked == 0) return false;

  // Edges with a marked end: whether the edge crosses the cone's surface
  // between its ends.
  static const int kEdges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& edge : kEdges) {
    const int s = edge[0], e = edge[1];
    const bool firstMarked = (marked & (1 << s)) != 0, secondMarked = (marked & (1 << e)) != 0;
    if (!firstMarked && !secondMarked) continue;
    const Vec3 ev = p[e] - p[s];
    const float ae = Dot(a, ev);
    const float q2 = ae * ae - c2 * Dot(ev, ev);
    if (!(q2 < 0.0f)) continue;
    const float as = along[s];
    const float q1 = ae * as - c2 * Dot(ev, d[s]);
    bool between;
    if (!firstMarked) {
      between = q1 <= -q2 && q2 * as <= q1 * ae;
    } else if (!secondMarked) {
      between = q1 >= 0.0f && q2 * as <= q1 * ae;
    } else {
      between = 0.0f <= q1 && q1 <= -q2;
    }
    const float ps = as * as - c2 * Dot(d[s], d[s]);
    if (between && ps * q2 <= q1 * q1) return true;
  }

  // The face: whether the cone's axis passes through it.
  const Vec3 e0 = p[1] - p[0], e1 = p[2] - p[0];
  const Vec3 n = Cross(e0, e1);
  const float na = Dot(n, a), nd = Dot(n, d[0]);
  const Vec3 u = a * nd - d[0] * na;
  const Vec3 nu = Cross(n, u);
  const float s0 = Dot(e0, nu), s1 = Dot(e1, nu);
  const float k = na * Dot(n, n);
  if (na >= 0.0f) {
    if (s0 > 0.0f || s1 < 0.0f) return false;
    return s1 - s0 <= k;
  }
  if (s0 < 0.0f || s1 > 0.0f) return false;
  return k <= s1 - s0;
}
