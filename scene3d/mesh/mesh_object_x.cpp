/*
 * Copying, moving and releasing a scene mesh part so that each GL name stays with one part. A copy
 * takes the geometry and drops the target's GL objects. A move first gives up the target's names,
 * then swaps everything. Release empties the geometry and edges, then deletes the GL objects.
 */
#include "scene3d/mesh/mesh_object_x.h"

#include <utility>

#include "scene3d/scene_gl_names.h"

MeshObjectX& MeshObjectX::operator=(const MeshObjectX& other) {
  if (this == &other) return *this;
  MeshObject::operator=(other);
  // The target's buffers held its old geometry, and the source's names stay with the source, so
  // the target is left with none.
  ReleaseGlObjects();
  hasColours = other.hasColours;
  shadeRowHeight = other.shadeRowHeight;
  edges = other.edges;
  awayFromLight = other.awayFromLight;
  return *this;
}

MeshObjectX& MeshObjectX::operator=(MeshObjectX&& other) noexcept {
  if (this == &other) return *this;
  // Released before the swap, so the source receives only zero names and no GL object is lost or
  // shared.
  ReleaseGlObjects();
  SwapContents(other);
  std::swap(hasColours, other.hasColours);
  std::swap(staticBuffer, other.staticBuffer);
  std::swap(staticBufferEntries, other.staticBufferEntries);
  std::swap(streamBuffer, other.streamBuffer);
  std::swap(shadeTexture, other.shadeTexture);
  std::swap(shadeRowHeight, other.shadeRowHeight);
  edges.Swap(other.edges);
  awayFromLight.Swap(other.awayFromLight);
  std::swap(textureIndex1, other.textureIndex1);
  std::swap(textureIndex2, other.textureIndex2);
  return *this;
}

MeshObjectX::~MeshObjectX() { Release(true); }

void MeshObjectX::Release(bool freeStorage) {
  Clear(freeStorage);
  edges.count = 0;
  awayFromLight.count = 0;
  if (freeStorage) {
    edges.Clear(true);
    awayFromLight.Clear(true);
  }
  edges.growStep = edges.firstAllocation = 64;
  awayFromLight.growStep = awayFromLight.firstAllocation = 64;
  ReleaseGlObjects();
}

void MeshObjectX::ReleaseGlObjects() {
  SceneDeleteBuffer(staticBuffer);
  SceneDeleteBuffer(streamBuffer);
  // A count of 0 when there is no ramp texture, so nothing is deleted.
  SceneDeleteTextures(shadeTexture != 0 ? 1 : 0, &shadeTexture);
  staticBuffer = 0;
  staticBufferEntries = 0;
  streamBuffer = 0;
  shadeTexture = 0;
}
