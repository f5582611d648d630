/*
 * Copy assignment of a mesh frame: both vertex lists are rebuilt to hold exactly the source's
 * entries, then the bounding sphere is copied.
 */
#include "scene3d/mesh/mesh_frame.h"

namespace {

void CopyVertices(GrowArray<MeshVertex>& target, const GrowArray<MeshVertex>& from) {
  target.count = 0;
  target.growStep = 1;
  target.firstAllocation = 1;
  target.Reserve(from.count);
  for (int32_t i = 0; i < from.count; ++i) target[i] = from[i];
  target.count = from.count;
}

}  // namespace

MeshFrame& MeshFrame::operator=(const MeshFrame& other) {
  // Without this, self-assignment would empty both lists, because CopyVertices sets the target's
  // count to 0 before it reads the source's count.
  if (this == &other) return *this;
  CopyVertices(source, other.source);
  CopyVertices(triangles, other.triangles);
  radius = other.radius;
  centre[0] = other.centre[0];
  centre[1] = other.centre[1];
  centre[2] = other.centre[2];
  return *this;
}
