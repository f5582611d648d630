// Loading an object of the scene's table from a file, and saving its first
// part to one.
#include "graphics2d/renderer.h"
#include "runtime/files/file_stream.h"
#include "scene3d/files/object_set.h"
#include "scene3d/scene.h"

namespace {

// The renderer's own start value, for a scene made without one.
constexpr uint32_t kDefaultSpriteColourKey = 0x8000FF;

// The first four bytes of the file; false when it cannot be opened. A file
// shorter than four bytes gets zeros for the missing ones.
bool ReadHead(const char* name, uint8_t head[4]) {
  FileStream stream;
  if (!StreamOpen(stream, name)) return false;
  head[0] = head[1] = head[2] = head[3] = 0;
  if (stream.size >= 4) StreamRead(stream, head, 4);
  StreamClose(stream);
  return true;
}

}  // namespace

bool Sorvanti3D::LoadObject(const DynString& name, int32_t id) {
  SceneObject* object = SceneObjectAt(*this, id);
  if (!object) return false;
  SceneObjectReset(*object);
  if (name.length == 0) return false;
  uint8_t head[4];
  if (!ReadHead(name.data, head)) return false;
  if (ObjectSetIsDescription(head)) {
    return ObjectSetLoad(name, *object, renderer ? renderer->spriteColourKey : kDefaultSpriteColourKey);
  }
  object->parts.Reserve(1);
  object->parts.count = 1;
  MeshObjectX& part = object->parts[0];
  if (!part.LoadXdo(name) || part.frames.count == 0 || part.frames[0].source.count == 0) {
    SceneObjectReset(*object);
    return false;
  }
  object->used = 1;
  object->ownTextures = 0;
  // The file brought its normals (a text file without them had them built).
  part.Triangulate();
  ComputeBounds(part);
  return true;
}

bool Sorvanti3D::SaveObject(const DynString& name, int32_t id) {
  SceneObject* object = SceneObjectAt(*this, id);
  if (!object || object->parts.count == 0) return false;
  return object->parts[0].SaveXdo(name);
}
