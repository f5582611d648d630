// Building an object vertex by vertex into part 0 of its record, and the
// check and preparation made when the object is ended.
#include "scene3d/mesh/object_building.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/system/debug_output.h"
#include "scene3d/scene.h"
#include "scene3d/scene_gl_names.h"

namespace {

int32_t buildObjectId = -1;

constexpr uint32_t MarkerWord(int32_t kind) { return kind == 0 ? kRunList : (kind == 2 ? kRunFan : kRunStrip); }

// Brings the next frame slot into use as an empty frame. A reused slot keeps
// its storage; both lists grow in the usual steps (128 after a first 512),
// so that a frame of many vertices is not copied at every vertex.
void StartFrame(GrowArray<MeshFrame>& frames) {
  if (frames.capacity <= frames.count) frames.Reserve(frames.count + 1);
  MeshFrame& frame = frames[frames.count++];
  for (GrowArray<MeshVertex>* list : {&frame.source, &frame.triangles}) {
    list->count = 0;
    list->growStep = 128;
    list->firstAllocation = 512;
  }
}

// Part 0 of the object being built, and the frame vertices go to; null when
// no object is being built or the record no longer holds that frame (it was
// freed, loaded or truncated meanwhile).
MeshObjectX* BuildPart(Sorvanti3D& scene) {
  if (buildObjectId < 0 || buildObjectId >= scene.objects.count) return nullptr;
  SceneObject& object = scene.objects[buildObjectId];
  if (object.parts.count < 1) return nullptr;
  MeshObjectX& part = object.parts[0];
  if (scene.buildFrame >= part.frames.count) return nullptr;
  return &part;
}

// A frame's vertex count differs from frame 0's: the object cannot be drawn.
void ReportFrameCount(int32_t frame, int32_t count, int32_t expected) {
  const std::string text = "Frame " + std::to_string(frame) + " has " + std::to_string(count) +
                           " nodes, but must have (like frame 0) " + std::to_string(expected) + " nodes\n";
  DebugWrite(StrFromCStr(text.c_str()));
}

}  // namespace

int32_t SceneBuildObjectId() { return buildObjectId; }
void SceneBuildReset() { buildObjectId = -1; }

void Sorvanti3D::BeginObject(int32_t id, int32_t kind) {
  SceneObject* object = SceneObjectAt(*this, id);
  if (!object) return;
  buildFrame = 0;
  // Emptied in place: the parts and both arrays keep their storage.
  for (int32_t p = 0; p < object->parts.count; ++p) object->parts[p].Release(false);
  object->used = 0;
  object->parts.count = 0;
  object->ownTextures = 0;
  SceneDeleteTextures(object->textures.count, object->textures.data);
  object->textures.count = 0;
  object->parts.growStep = object->parts.firstAllocation = 1;
  object->textures.growStep = object->textures.firstAllocation = 1;
  object->parts.Reserve(1);
  object->parts.count = 1;
  buildObjectId = id;
  StartFrame(object->parts[0].frames);
  buildVertex.nx = 0.0f;
  buildVertex.ny = 0.0f;
  buildVertex.nz = 1.0f;
  AddMarker(kind);
}

void Sorvanti3D::SetBuildFrame(int32_t n) {
  if (n < 0 || n == INT32_MAX) return;
  MeshObjectX* part = BuildPart(*this);
  if (!part) return;
  while (part->frames.count <= n) StartFrame(part->frames);
  GrowArray<MeshVertex>& source = part->frames[n].source;
  const GrowArray<MeshVertex>& first = part->frames[0].source;
  // A new frame starts with the run marker frame 0 starts with.
  if (source.count == 0 && first.count > 0) source.Push(first[0]);
  buildFrame = n;
}

void Sorvanti3D::SetVertexNormal(float nx, float ny, float nz) {
  if (buildObjectId < 0) return;
  buildVertex.nx = nx;
  buildVertex.ny = ny;
  buildVertex.nz = nz;
}

void Sorvanti3D::AddVertex(float x, float y, float z, float u, float v, uint32_t colour) {
  MeshObjectX* part = BuildPart(*this);
  if (!part) return;
  buildVertex.x = x;
  buildVertex.y = y;
  buildVertex.z = z;
  buildVertex.u = u;
  buildVertex.v = -v;  // pictures are stored with their rows flipped
  MeshVertexSetColour(buildVertex, colour);
  GrowArray<MeshVertex>& source = part->frames[buildFrame].source;
  source.Push(buildVertex);
  std::printf("%d %d\n", buildFrame, source.count);
}

void Sorvanti3D::AddMarker(int32_t kind) {
  MeshObjectX* part = BuildPart(*this);
  if (!part) return;
  MeshVertex marker;
  MeshVertexSetColour(marker, MarkerWord(kind));
  part->frames[buildFrame].source.Push(marker);
}

void Sorvanti3D::EndObject() {
  if (buildObjectId < 0 || buildObjectId >= objects.count) return;
  SceneObject& object = objects[buildObjectId];
  buildObjectId = -1;
  object.ownTextures = 0;
  if (object.parts.count < 1) {
    object.used = 0;
    return;
  }
  MeshObjectX& part = object.parts[0];
  if (part.frames.count == 0 || part.frames[0].source.count <= 2) {
    part.Release(true);
    object.used = 0;
    return;
  }
  const int32_t expected = part.frames[0].source.count;
  for (int32_t f = 0; f < part.frames.count; ++f) {
    const int32_t count = part.frames[f].source.count;
    if (count != expected) {
      // The data stays for the program to mend; the object is not drawn.
      ReportFrameCount(f, count, expected);
      object.used = 0;
      return;
    }
  }
  object.used = 1;
  part.BuildPalette();
  if (normalMode == 1) part.BuildNormals(true, false, false);
  if (normalMode == 2) part.BuildNormals(true, true, false);
  if (part.drawList.count == 0) part.Triangulate();
  ComputeBounds(part);
}
