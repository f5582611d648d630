// A parsed text object file becomes a part: every polygon one fan run (its
// corner 0 the centre), the same polygons in every frame with that frame's
// positions and normals.
#include "scene3d/mesh/mesh_object.h"
#include "scene3d/files/xdo_text_model.h"

namespace {

uint32_t PolygonColour(const XdoTextPolygon& polygon) {
  return (static_cast<uint32_t>(polygon.red) & 0xFF) | (static_cast<uint32_t>(polygon.green) & 0xFF) << 8 |
         (static_cast<uint32_t>(polygon.blue) & 0xFF) << 16;
}

bool BuildFrame(const XdoTextModel& model, const GrowArray<XdoTextVertex>& vertices, int64_t entries,
                GrowArray<MeshVertex>& source) {
  if (entries > 0x7FFFFFFE || !source.TryReserve(static_cast<int32_t>(entries))) return false;
  MeshVertex fan;
  MeshVertexSetColour(fan, kRunFan);
  const bool hasUvs = model.uvs.count > 0;
  int32_t n = 0;
  for (int32_t p = 0; p < model.polygons.count; ++p) {
    const XdoTextPolygon& polygon = model.polygons[p];
    source[n++] = fan;
    MeshVertex corner;
    MeshVertexSetColour(corner, PolygonColour(polygon));
    for (int32_t k = 0; k < polygon.vertexIndices.count; ++k) {
      const int32_t vi = polygon.vertexIndices[k];
      if (vi < 0 || vi >= vertices.count) return false;
      const XdoTextVertex& from = vertices[vi];
      corner.x = from.x;
      corner.y = from.y;
      corner.z = from.z;
      corner.nx = from.nx;
      corner.ny = from.ny;
      corner.nz = from.nz;
      if (hasUvs) {
        const int32_t ui = polygon.uvIndices[k];
        if (ui < 0 || ui >= model.uvs.count) return false;
        corner.u = model.uvs[ui].u;
        corner.v = -model.uvs[ui].v;  // parts hold v negated
      }
      source[n++] = corner;
    }
  }
  source.count = n;
  return true;
}

}  // namespace

bool MeshObject::BuildFromXdoText(const XdoTextModel& model) {
  Clear(true);
  int64_t entries = 0;
  for (int32_t p = 0; p < model.polygons.count; ++p) {
    const XdoTextPolygon& polygon = model.polygons[p];
    if (polygon.uvIndices.count != polygon.vertexIndices.count) return false;
    entries += 1 + polygon.vertexIndices.count;
  }
  if (!frames.TryReserve(model.frames.count)) return false;
  frames.count = model.frames.count;
  for (int32_t f = 0; f < model.frames.count; ++f) {
    if (!BuildFrame(model, model.frames[f], entries, frames[f].source)) {
      Clear(true);
      return false;
    }
  }
  BuildPalette();
  normalsDone = 1;
  // Files before version 1.1 carry no normals: they are built, merging the
  // corners that share a position, as for an object built in smooth mode.
  if (!model.hasNormals) {
    normalsDone = 0;
    BuildNormals(true, true, false);
  }
  return true;
}
