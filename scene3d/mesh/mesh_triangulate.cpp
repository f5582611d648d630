// Triangulation: the marked runs of a frame's source list become its
// triangle list. A list run takes its vertices three at a time; a strip of
// A, B, C, D, E gives (A, B, C), (C, B, D), (C, D, E); a fan of the same
// vertices (A, B, C), (A, C, D), (A, D, E). Corners left over at the end of
// a run are dropped; the marker vertices themselves are never drawn.
#include "scene3d/mesh/mesh_object_x.h"

namespace {

enum class RunKind { kList, kStrip, kFan };

RunKind KindOf(uint32_t marker) {
  if (marker == kRunList) return RunKind::kList;
  if (marker == kRunFan) return RunKind::kFan;
  return RunKind::kStrip;
}

// Walks the runs of one source list and hands every triangle's three corners
// to emit, in drawing order.
template <typename Emit>
void ForEachTriangle(const MeshObject& part, const GrowArray<MeshVertex>& source, Emit&& emit) {
  const MeshVertex* corner[3] = {nullptr, nullptr, nullptr};
  int k = 0;
  int parity = 0;
  RunKind kind = RunKind::kList;
  for (int32_t i = 0; i < source.count; ++i) {
    const MeshVertex& vertex = source[i];
    const uint32_t word = PaletteWordOf(part, vertex);
    if (IsRunMarker(word)) {
      k = 0;
      kind = KindOf(word);
      if (kind == RunKind::kStrip) parity = 0;
      continue;
    }
    corner[k++] = &vertex;
    if (k < 3) continue;
    emit(*corner[0], *corner[1], *corner[2]);
    switch (kind) {
      case RunKind::kList:
        k = 0;
        break;
      case RunKind::kStrip:
        k = 2;
        parity = 1 - parity;
        if (parity == 1) {
          corner[0] = corner[2];
        } else {
          corner[1] = corner[2];
        }
        break;
      case RunKind::kFan:
        k = 2;
        corner[1] = corner[2];
        break;
    }
  }
}

}  // namespace

void MeshObjectX::Triangulate() {
  if (frames.count == 0) return;
  for (int32_t f = 0; f < frames.count; ++f) {
    MeshFrame& frame = frames[f];
    // Counted first, so that the list is allocated once whatever its growth
    // step (a copied frame grows one element at a time).
    int32_t triangles = 0;
    ForEachTriangle(*this, frame.source, [&](const MeshVertex&, const MeshVertex&, const MeshVertex&) { ++triangles; });
    frame.triangles.count = 0;
    frame.triangles.Reserve(triangles * 3);
    ForEachTriangle(*this, frame.source, [&](const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
      frame.triangles.Push(a);
      frame.triangles.Push(b);
      frame.triangles.Push(c);
    });
  }
  GrowArray<MeshVertex> list(frames[0].triangles);
  drawList.Swap(list);
  hasColours = 0;
  for (int32_t p = 0; p < palette.count; ++p) {
    if (palette[p] < kColourWhite && palette[p] != 0x00FFFFFF) hasColours = 1;
  }
}
