// The bounding sphere of every frame of a part, and scaling a part.
#include <cmath>

#include "scene3d/scene.h"
#include "scene3d/scene_gl_names.h"

namespace {

void ScaleVector(float* v, const float f[3]) {
  v[0] *= f[0];
  v[1] *= f[1];
  v[2] *= f[2];
}

// The position by one factor, the normal, tangent and bitangent by another.
void ScaleVertices(GrowArray<MeshVertex>& list, const float position[3], const float vectors[3]) {
  for (int32_t i = 0; i < list.count; ++i) {
    MeshVertex& v = list[i];
    ScaleVector(&v.x, position);
    ScaleVector(&v.nx, vectors);
    ScaleVector(v.tangent, vectors);
    ScaleVector(v.bitangent, vectors);
  }
}

}  // namespace

void Sorvanti3D::ComputeBounds(MeshObjectX& part) {
  for (int32_t f = 0; f < part.frames.count; ++f) {
    MeshFrame& frame = part.frames[f];
    const GrowArray<MeshVertex>& t = frame.triangles;
    float sum[3] = {0.0f, 0.0f, 0.0f};
    for (int32_t i = 0; i < t.count; ++i) {
      sum[0] += t[i].x;
      sum[1] += t[i].y;
      sum[2] += t[i].z;
    }
    // An empty triangle list has its centre at the origin rather than at 0 / 0.
    const float inverse = t.count > 0 ? 1.0f / static_cast<float>(t.count) : 0.0f;
    for (int k = 0; k < 3; ++k) frame.centre[k] = sum[k] * inverse;
    frame.radius = 0.0f;
    for (int32_t i = 0; i < t.count; ++i) {
      const float dx = t[i].x - frame.centre[0], dy = t[i].y - frame.centre[1], dz = t[i].z - frame.centre[2];
      const float squared = dx * dx + dy * dy + dz * dz;
      const float distance = squared > 1e-7f ? std::sqrt(squared) : 0.0f;
      if (distance > frame.radius) frame.radius = distance;
    }
  }
}

void Sorvanti3D::ScaleMesh(MeshObjectX& part, float sx, float sy, float sz) {
  const float s[3] = {sx, sy, sz};
  // Source-list vectors are multiplied by the direction of the scale,
  // triangle-list vectors by the scale itself.
  float unit[3] = {sx, sy, sz};
  const float squared = sx * sx + sy * sy + sz * sz;
  const float length = std::sqrt(squared);
  if (squared > 1e-7f && length != 0.0f) {
    unit[0] /= length;
    unit[1] /= length;
    unit[2] /= length;
  }
  for (int32_t f = 0; f < part.frames.count; ++f) {
    ScaleVertices(part.frames[f].triangles, s, s);
    ScaleVertices(part.frames[f].source, s, unit);
  }
  ComputeBounds(part);
  // The static buffer holds frame 0 as it was; the next static draw rebuilds it.
  SceneDeleteBuffer(part.staticBuffer);
  part.staticBuffer = 0;
  part.staticBufferEntries = 0;
}
