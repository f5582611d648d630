// Truncating an object: every part shrinks to a stub that keeps frame 0's
// bounds, its first three source entries and its first triangle-list entry.
#include "scene3d/scene.h"

void Sorvanti3D::TruncateObject(int32_t id) {
  SceneObject* object = SceneObjectAt(*this, id);
  if (!object) return;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    MeshObjectX& part = object->parts[p];
    part.palette.Clear(true);
    part.edges.Clear(true);
    if (part.frames.count > 0) {
      MeshFrame stub = part.frames[0];
      if (stub.source.capacity < 4) stub.source.Reserve(3);
      stub.source.count = 3;
      if (stub.triangles.capacity < 2) stub.triangles.Reserve(1);
      stub.triangles.count = 1;
      part.frames.Clear(true);
      part.frames.growStep = part.frames.firstAllocation = 1;
      part.frames.Push(stub);
    }
    part.awayFromLight.Clear(true);
    part.drawList.Clear(true);
    part.drawList.Reserve(3);
    part.drawList.count = 3;
  }
}
