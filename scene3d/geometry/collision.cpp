// Collision and picking: spheres, boxes, rays and cones against the
// triangles of an object's parts at one animation frame, as the current
// level of the transform stack places the object. A shape is taken into the
// parts' own coordinates with the transposed rotation of that level (exact
// for rotations and translations; a scale in the transform is not undone),
// whole parts are passed over by their bounding sphere, and the triangles of
// the frame's triangle list are tested one by one.
#include "scene3d/geometry/collision.h"

#include <cmath>
#include <cstring>

#include "scene3d/geometry/geom_tests.h"
#include "scene3d/geometry/matrix4.h"
#include "scene3d/scene.h"
#include "scene3d/geometry/vec3.h"

namespace {

// Coordinates of the current transform's parts: p' = Rt (p - t) for the
// combined matrix m with translation t and upper-left 3 x 3 block R.
class PartSpace {
 public:
  explicit PartSpace(const float m[16]) : m_(m) {}
  Vec3 Point(const Vec3& p) const {
    const Vec3 d = {p.x - m_[12], p.y - m_[13], p.z - m_[14]};
    return {m_[0] * d.x + m_[1] * d.y + m_[2] * d.z, m_[4] * d.x + m_[5] * d.y + m_[6] * d.z,
            m_[8] * d.x + m_[9] * d.y + m_[10] * d.z};
  }

 private:
  const float* m_;
};

// The frame a query tests, or null: no such frame (a negative number
// included), or fewer than three triangle-list entries.
const MeshFrame* QueryFrame(const MeshObjectX& part, int32_t frame) {
  if (frame < 0 || frame >= part.frames.count) return nullptr;
  const MeshFrame& f = part.frames[frame];
  return f.triangles.count < 3 ? nullptr : &f;
}

// The corners of triangle j as nine consecutive floats.
void TriangleCorners(const MeshFrame& frame, int32_t j, float out[9]) {
  for (int32_t c = 0; c < 3; ++c) {
    const MeshVertex& v = frame.triangles[3 * j + c];
    out[3 * c] = v.x;
    out[3 * c + 1] = v.y;
    out[3 * c + 2] = v.z;
  }
}

int32_t TriangleCount(const MeshFrame& frame) { return frame.triangles.count / 3; }

float SquaredDistance(const Vec3& a, const Vec3& b) { return Dot(a - b, a - b); }

// Of two signed distances (0 = none), the nearer one in front when there is
// one, else the one behind closest to the origin. On a tie the first stays.
bool Nearer(float candidate, float best) {
  if (candidate == 0.0f || std::isnan(candidate)) return false;
  if (best == 0.0f) return true;
  if (candidate > 0.0f) return best < 0.0f || candidate < best;
  return best < 0.0f && candidate > best;
}

// The approximate square root the cone's bounding test takes: halving the
// float's exponent through its bit pattern.
float ApproximateRoot(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits = ((bits - 0x3F800000u) >> 1) + 0x3F800000u;
  float root;
  std::memcpy(&root, &bits, sizeof root);
  return root;
}

}  // namespace

int32_t& LastHitVertex() {
  static int32_t vertex = -1;
  return vertex;
}

void SceneCollisionReset() { LastHitVertex() = -1; }

int32_t Sorvanti3D::GetHitFace() const { return LastHitVertex() / 3; }

bool Sorvanti3D::SphereHitsPart(const MeshObjectX& part, int32_t frame, float radius, float x, float y, float z) {
  LastHitVertex() = -1;
  const MeshFrame* f = QueryFrame(part, frame);
  if (!f) return false;
  CombineLevel();
  const Vec3 c = PartSpace(levels[level].combined).Point({x, y, z});
  const float reach = radius + f->radius;
  // Written so that an undefined comparison (NaN) means no hit.
  if (!(reach * reach >= SquaredDistance(c, Vec3At(f->centre)))) return false;
  const MeshVertex& first = f->triangles[0];
  if (radius * radius >= SquaredDistance(c, {first.x, first.y, first.z})) return true;
  float centre[3], corners[9];
  Vec3Store(c, centre);
  for (int32_t j = 0; j < TriangleCount(*f); ++j) {
    TriangleCorners(*f, j, corners);
    if (GeomSphereHitsPolygon(corners, centre, 3, radius)) {
      LastHitVertex() = 3 * j;
      return true;
    }
  }
  return false;
}

bool Sorvanti3D::BoxHitsPart(const MeshObjectX& part, int32_t frame, const float c[3], const float a[3],
                             const float b[3], const float h[3]) {
  LastHitVertex() = -1;
  const MeshFrame* f = QueryFrame(part, frame);
  if (!f) return false;
  CombineLevel();
  const PartSpace space(levels[level].combined);
  const Vec3 centre = Vec3At(c);
  const Vec3 inPart = space.Point(centre);
  // The bounding test adds the squares of the two lengths (the part's radius
  // and the box's corner vector as given), not the lengths.
  const Vec3 corner = Vec3At(a) + Vec3At(b) + Vec3At(h);
  if (!(f->radius * f->radius + Dot(corner, corner) >= SquaredDistance(inPart, Vec3At(f->centre)))) return false;
  float cp[3], ap[3], bp[3], hp[3];
  Vec3Store(inPart, cp);
  Vec3Store(space.Point(centre + Vec3At(a)) - inPart, ap);
  Vec3Store(space.Point(centre + Vec3At(b)) - inPart, bp);
  Vec3Store(space.Point(centre + Vec3At(h)) - inPart, hp);
  float corners[9];
  for (int32_t j = 0; j < TriangleCount(*f); ++j) {
    TriangleCorners(*f, j, corners);
    if (GeomBoxHitsTriangle(cp, ap, bp, hp, corners, corners + 3, corners + 6)) {
      LastHitVertex() = 3 * j;
      return true;
    }
  }
  return false;
}

float Sorvanti3D::RayHitsPart(const MeshObjectX& part, int32_t frame, float ox, float oy, float oz, float dx,
                              float dy, float dz) {
  LastHitVertex() = -1;
  const MeshFrame* f = QueryFrame(part, frame);
  if (!f) return 0.0f;
  CombineLevel();
  const PartSpace space(levels[level].combined);
  const Vec3 origin = {ox, oy, oz};
  const Vec3 direction = Vec3Normalised({dx, dy, dz});
  float o[3], q[3];
  Vec3Store(space.Point(origin), o);
  Vec3Store(space.Point(origin + direction), q);
  float best = 0.0f;
  int32_t bestTriangle = -1;
  for (int32_t j = 0; j < TriangleCount(*f); ++j) {
    const MeshVertex* v = &f->triangles[3 * j];
    const float p0[3] = {v[0].x, v[0].y, v[0].z}, p1[3] = {v[1].x, v[1].y, v[1].z},
                p2[3] = {v[2].x, v[2].y, v[2].z};
    const float t = GeomRayHitsTriangle(p0, p1, p2, o, q);
    if (Nearer(t, best)) {
      best = t;
      bestTriangle = j;
    }
  }
  if (bestTriangle >= 0) LastHitVertex() = 3 * bestTriangle;
  return best;
}

float Sorvanti3D::ConeHitsPart(const MeshObjectX& part, int32_t frame, float ox, float oy, float oz, float dx,
                               float dy, float dz, float angle) {
  const MeshFrame* f = QueryFrame(part, frame);
  if (!f) return 0.0f;
  CombineLevel();
  const PartSpace space(levels[level].combined);
  const Vec3 origin = {ox, oy, oz};
  const Vec3 apex = space.Point(origin);
  const Vec3 axis = space.Point(origin + Vec3Normalised({dx, dy, dz})) - apex;
  const float radians = angle * kSceneRadiansPerDegree;
  const float tanA = std::tan(radians), cosA = std::cos(radians);

  // Bounding test: the part's sphere against the cone's circle at the
  // sphere's distance along the axis (or, behind the apex, against the apex).
  const Vec3 u = Vec3Normalised(apex + axis * 10000.0f - apex);
  const Vec3 w = Vec3At(f->centre) - apex;
  const float s = Dot(u, w);
  const float radiusSquared = f->radius * f->radius;
  if (s >= 0.0f) {
    const Vec3 q = u * s;
    const Vec3 np = Vec3Normalised(w - q);
    const Vec3 rim = np * (ApproximateRoot(Dot(q, q)) * tanA);
    if (Dot(rim, rim) + radiusSquared < SquaredDistance(q, w)) return 0.0f;
  } else if (radiusSquared < Dot(w, w)) {
    return 0.0f;
  }
  float axisF[3], apexF[3], corners[9];
  Vec3Store(axis, axisF);
  Vec3Store(apex, apexF);
  for (int32_t j = 0; j < TriangleCount(*f); ++j) {
    TriangleCorners(*f, j, corners);
    if (GeomConeHitsTriangle(axisF, apexF, cosA, corners, corners + 3, corners + 6)) return 1.0f;
  }
  return 0.0f;
}

bool Sorvanti3D::SphereHitsObject(int32_t id, int32_t frame, float radius, float x, float y, float z) {
  SceneObject* object = SceneObjectAt(*this, id);
  if (!object) return false;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    if (SphereHitsPart(object->parts[p], frame, radius, x, y, z)) return true;
  }
  return false;
}

bool Sorvanti3D::BoxHitsObject(int32_t id, int32_t frame, const float c[3], const float a[3], const float b[3],
                               const float h[3]) {
  SceneObject* object = SceneObjectAt(*this, id);
  if (!object) return false;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    if (BoxHitsPart(object->parts[p], frame, c, a, b, h)) return true;
  }
  return false;
}

float Sorvanti3D::RayHitsObject(int32_t id, int32_t frame, float ox, float oy, float oz, float dx, float dy,
                                float dz) {
  SceneObject* object = SceneObjectAt(*this, id);
  if (!object) return 0.0f;
  // Every part is tested; the hit face is the one the last part left.
  float best = 0.0f;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    const float t = RayHitsPart(object->parts[p], frame, ox, oy, oz, dx, dy, dz);
    if (Nearer(t, best)) best = t;
  }
  return best;
}

float Sorvanti3D::ConeHitsObject(int32_t id, int32_t frame, float ox, float oy, float oz, float dx, float dy,
                                 float dz, float angle) {
  SceneObject* object = SceneObjectAt(*this, id);
  if (!object) return 0.0f;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    if (ConeHitsPart(object->parts[p], frame, ox, oy, oz, dx, dy, dz, angle) != 0.0f) return 1.0f;
  }
  return 0.0f;
}

bool Sorvanti3D::SphereHitsBox(float x, float y, float z, float r, float hx, float hy, float hz) {
  CombineLevel();
  float p[3];
  Vec3Store(PartSpace(levels[level].combined).Point({x, y, z}), p);
  return GeomSphereHitsBox(p, r * r, hx, hy, hz);
}
