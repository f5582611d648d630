#include "scene3d/scene.h"

#include "graphics2d/renderer.h"
#include "runtime/errors.h"
#include "scene3d/mesh/object_building.h"
#include "values/error_codes.h"

Sorvanti3D::Sorvanti3D(OpenGLSorvanti* owner) : renderer(owner) {
  // By the growth rule 4096 records take storage for 4224; the table is
  // sized once and never grows.
  objects.Reserve(kSceneObjectCount);
  objects.count = kSceneObjectCount;
  // Queries before the first 3D frame see the identity, not a zero matrix.
  ResetStack();
  if (renderer) renderer->scene = this;
}

Sorvanti3D::~Sorvanti3D() {
  SceneBuildReset();  // the object being built goes with the scene
  for (int32_t id = objects.capacity - 1; id >= 0; --id) SceneObjectReset(objects[id]);
  objects.Clear(true);
  for (uint32_t slot = 0; slot < kShaderSlotCount; ++slot) DeleteShaderSlot(slot);
}

SceneObject* SceneObjectAt(Sorvanti3D& scene, int32_t id) {
  if (id < 0 || id >= scene.objects.count) {
    ErrorReport(kErrorOutOfMemory);
    return nullptr;
  }
  return &scene.objects[id];
}
