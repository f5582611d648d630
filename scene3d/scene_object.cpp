/*
 * Moving and destroying object records. Both first empty the target through SceneObjectReset,
 * which releases the parts and gives back the texture names.
 */
#include "scene3d/scene_object.h"

#include <utility>

#include "scene3d/scene_gl_names.h"

SceneObject& SceneObject::operator=(SceneObject&& other) noexcept {
  if (this == &other) return *this;
  // The target's own parts and names are freed before the swaps, so the source ends up as an empty
  // record.
  SceneObjectReset(*this);
  std::swap(used, other.used);
  std::swap(ownTextures, other.ownTextures);
  parts.Swap(other.parts);
  textures.Swap(other.textures);
  return *this;
}

SceneObject::~SceneObject() { SceneObjectReset(*this); }

void SceneObjectReset(SceneObject& object) {
  for (int32_t i = 0; i < object.parts.count; ++i) object.parts[i].Release(true);
  object.parts.Clear(true);
  object.used = 0;
  object.ownTextures = 0;
  SceneDeleteTextures(object.textures.count, object.textures.data);
  object.textures.Clear(true);
  object.parts.growStep = object.parts.firstAllocation = 1;
  object.textures.growStep = object.textures.firstAllocation = 1;
}
