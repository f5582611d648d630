/*
 * Emptying a part, with or without freeing its storage, and exchanging its arrays and flags with
 * another part, which the derived part's move assignment builds on.
 */
#include "scene3d/mesh/mesh_object.h"

#include <utility>

void MeshObject::Clear(bool freeStorage) {
  palette.count = 0;
  drawList.count = 0;
  if (freeStorage) {
    palette.Clear(true);
    drawList.Clear(true);
  }
  // Runs before the frame count is zeroed, so every frame in use has its lists emptied or freed
  // first.
  for (int32_t i = 0; i < frames.count; ++i) {
    MeshFrame& frame = frames[i];
    frame.source.count = 0;
    frame.triangles.count = 0;
    if (freeStorage) {
      frame.source.Clear(true);
      frame.triangles.Clear(true);
    }
  }
  if (freeStorage) frames.Clear(true);
  frames.count = 0;
  normalsDone = 0;
  tangentsDone = 0;
}

void MeshObject::SwapContents(MeshObject& other) {
  frames.Swap(other.frames);
  drawList.Swap(other.drawList);
  palette.Swap(other.palette);
  std::swap(normalsDone, other.normalsDone);
  std::swap(tangentsDone, other.tangentsDone);
}
