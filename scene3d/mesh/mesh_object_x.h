// MeshObjectX: the mesh part the scene stores. To the geometry of MeshObject
// it adds the GL objects a draw makes (a static and a stream buffer object,
// the cel-shading ramp texture), the shadow-volume edge list and the indices
// of its textures in the object's own texture table.
//
// A part owns its GL names. Moving a part hands them over; copying a part
// copies its geometry only, so no two parts ever hold the same GL name (the
// copy makes its own buffers on its first draw).
#pragma once
#include <cstdint>

#include "scene3d/mesh/mesh_object.h"
#include "values/arrays/grow_array.h"

// One edge of frame 0's triangle list: entry i runs from corner i to the next
// corner of the same triangle, (i + 1) mod 3 of triangle i / 3.
struct ShadowEdge {
  int32_t neighbour = -1;  // the triangle sharing this edge; -1 none
  uint8_t silhouette = 0;  // 1 when the edge bounds the shadow volume for the current light
};

class MeshObjectX : public MeshObject {
 public:
  uint32_t hasColours = 0;    // 1: the draw sends the per-vertex colours
  uint32_t staticBuffer = 0;  // buffer object holding frame 0's triangles; 0 none
  uint32_t streamBuffer = 0;  // buffer object the effect passes refill at every draw; 0 none
  uint32_t shadeTexture = 0;  // cel-shading ramp texture; 0 none
  float shadeRowHeight = 0.0f;
  GrowArray<ShadowEdge> edges{128, 512};
  GrowArray<uint8_t> awayFromLight{128, 512};  // one flag per triangle
  int32_t textureIndex1 = 0;  // index into the object's texture table for unit 0
  int32_t textureIndex2 = 0;  // the same for unit 1
  // Vertices uploaded into staticBuffer: a draw of more is never taken from
  // it (the buffer is filled again first).
  int32_t staticBufferEntries = 0;

  MeshObjectX() = default;
  MeshObjectX(const MeshObjectX& other) : MeshObject() { *this = other; }
  // The geometry, colour flag, ramp row height and edge lists of the source;
  // the target gives up its own GL objects and holds none afterwards. The
  // texture indices are the caller's to copy.
  MeshObjectX& operator=(const MeshObjectX& other);
  // Takes everything, GL names and texture indices included; the source is
  // left holding the target's old contents without any GL names, which are
  // given up here.
  MeshObjectX& operator=(MeshObjectX&& other) noexcept;
  ~MeshObjectX();

  // Turns the marked runs of every frame's source list into its triangle
  // list (three entries per triangle), copies frame 0's into the draw list
  // and sets hasColours from the palette.
  void Triangulate() override;

  // Empties the part (MeshObject::Clear), empties the edge lists, which then
  // grow with step 64 and first allocation 64, and gives up the part's buffer
  // objects and ramp texture.
  void Release(bool freeStorage);

 private:
  // Deletes the buffer objects and the ramp texture and sets their names to 0.
  void ReleaseGlObjects();
};
