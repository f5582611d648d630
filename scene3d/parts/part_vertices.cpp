/*
 * Builds the vertices a part's draw sends from its frames' triangle lists. ScenePartDrawCount
 * fixes how many entries may be written, and SceneFillDrawList then writes that many into the
 * part's draw list.
 */
#include "scene3d/parts/part_vertices_internal.h"

#include <algorithm>

int32_t ScenePartDrawCount(const MeshObjectX& part, const FramePair& frames) {
  int32_t n = part.drawList.count;
  // Frame 0 counts even when it is neither a nor b, because blended entries take their texture
  // coordinates from it.
  for (int32_t f : {frames.a, frames.b, 0}) n = std::min(n, part.frames[f].triangles.count);
  // Rounds down to whole triangles, so 10 entries give 9.
  return n - n % 3;
}

void SceneFillDrawList(MeshObjectX& part, const FramePair& frames, int32_t n, float offsetU, float offsetV) {
  const MeshVertex* a = part.frames[frames.a].triangles.data;
  const MeshVertex* b = part.frames[frames.b].triangles.data;
  const MeshVertex* rest = part.frames[0].triangles.data;
  MeshVertex* out = part.drawList.data;
  const float t = frames.t;
  // With t 0.25 and x 4 in b and 8 in a, the entry's x is 4 + (8 - 4) * 0.25 = 5.
  if (t != 0.0f) {
    for (int32_t i = 0; i < n; ++i) {
      MeshVertex& v = out[i];
      v.x = b[i].x + (a[i].x - b[i].x) * t;
      v.y = b[i].y + (a[i].y - b[i].y) * t;
      v.z = b[i].z + (a[i].z - b[i].z) * t;
      v.nx = b[i].nx + (a[i].nx - b[i].nx) * t;
      v.ny = b[i].ny + (a[i].ny - b[i].ny) * t;
      v.nz = b[i].nz + (a[i].nz - b[i].nz) * t;
      v.u = rest[i].u + offsetU;
      v.v = rest[i].v + offsetV;
    }
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    out[i] = b[i];
    out[i].u += offsetU;
    out[i].v += offsetV;
  }
}
