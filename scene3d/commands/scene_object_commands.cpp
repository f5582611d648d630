/*
 * Queries and edits objects of the engine's scene; per-id commands get the object from
 * SceneObjectAt and stop when it is null. Triangle lists hold three vertex entries per triangle.
 */
#include "scene3d/commands/scene_object_commands.h"

#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"

int32_t SceneFindFreeObject() {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return -1;
  // Searches from the top, so the highest unused id is returned.
  for (int32_t id = scene->objects.count - 1; id >= 0; --id) {
    if (scene->objects[id].used == 0) return id;
  }
  return -1;
}

void SceneTruncateObject(int32_t id) {
  if (Sorvanti3D* scene = CommandScene()) scene->TruncateObject(id);
}

void SceneScaleObject(int32_t id, double x, double y, double z) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  SceneObject* object = SceneObjectAt(*scene, id);
  if (!object) return;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    Sorvanti3D::ScaleMesh(object->parts[p], static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  }
}

int32_t SceneGetTriangleCount(int32_t id) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return 0;
  SceneObject* object = SceneObjectAt(*scene, id);
  if (!object) return 0;
  int64_t entries = 0;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    const MeshObjectX& part = object->parts[p];
    if (part.frames.count > 0) entries += part.frames[0].triangles.count;
  }
  // Example: parts with 6 and 9 frame-0 entries total 15, giving 5 triangles; the int64 sum keeps
  // a large total from overflowing before the division.
  return static_cast<int32_t>(entries / 3);
}

void SceneGetObjectFace(int32_t id, int32_t frame, int32_t face, DynArray<double>& array) {
  // Dimensioned first, so the array is 3 x 9 even when nothing is found.
  ArrayDimNum(array, 3, 9);
  if (!array.data) ArrayFailBounds(array, 0, 0, 0, 0);
  Sorvanti3D* scene = CommandScene();
  if (!scene || face < 0) return;
  SceneObject* object = SceneObjectAt(*scene, id);
  if (!object) return;
  int64_t passed = 0;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    const MeshObjectX& part = object->parts[p];
    if (frame < 0 || frame >= part.frames.count) continue;
    const GrowArray<MeshVertex>& triangles = part.frames[frame].triangles;
    const int32_t own = triangles.count / 3;
    if (passed + own <= face) {
      passed += own;
      continue;
    }
    // Example: with parts of 2 and 4 triangles, face 3 passes the first part (passed 2), then
    // starts at entry (3 - 2) * 3 = 3 of the second.
    const int32_t first = static_cast<int32_t>(face - passed) * 3;
    for (int32_t c = 0; c < 3; ++c) {
      const MeshVertex& v = triangles[first + c];
      const double values[9] = {v.x, v.y, v.z, v.u, v.v, static_cast<double>(v.colour), v.nx, v.ny, v.nz};
      for (int32_t k = 0; k < 9; ++k) ArrayElement(array, c, k) = values[k];
    }
    return;
  }
}
