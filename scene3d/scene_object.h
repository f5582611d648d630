// SceneObject: one record of the scene's object table (index = object id):
// its mesh parts and the GL texture names it owns (object sets bring their
// own pictures). A new record is not in use and has no parts and no textures;
// both of its arrays grow one element at a time.
#pragma once
#include <cstdint>

#include "scene3d/mesh/mesh_object_x.h"
#include "values/arrays/grow_array.h"

struct SceneObject {
  uint8_t used = 0;         // 1 once the record holds a finished object
  uint8_t ownTextures = 0;  // 1 when the object carries its own texture names
  GrowArray<MeshObjectX> parts{1, 1};
  GrowArray<uint32_t> textures{1, 1};  // deleted with the object

  SceneObject() = default;
  // A record owns GL names: it is moved (the table's storage is only ever
  // moved), never copied.
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  SceneObject& operator=(SceneObject&& other) noexcept;
  ~SceneObject();
};

// Empties a record: every part is released and destroyed, used and
// ownTextures become 0, the record's texture names are deleted with one call
// (none when it has none), both arrays are freed and grow one element at a
// time again. Resetting an empty record does nothing further.
void SceneObjectReset(SceneObject& object);
