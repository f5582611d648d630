/*
 * Object table commands that go through the engine's scene and do nothing without one.
 */
#include "scene3d/scene_object_commands.h"

#include "scene3d/scene.h"
#include "scene3d/scene_command_state.h"

int32_t SceneFindFreeObject() {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return -1;
  // Searching from the top hands out ids from 4095 downwards.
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
  // SceneObjectAt has already reported the bad id.
  if (!object) return;
  for (int32_t p = 0; p < object->parts.count; ++p) {
    // The factors arrive as doubles and are narrowed to float for each part.
    Sorvanti3D::ScaleMesh(object->parts[p], static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  }
}
