// Normals, tangents and bitangents of a part's source vertices, built from
// the triangles of their runs. Each vertex is mapped to a slot that sums the
// unnormalised face vectors of its triangles (larger triangles weigh more);
// the vertex then takes its slot's sum, normalised. A slot's key is the
// vertex's index in its frame, or with smooth normals a number made from its
// position, so that vertices at one position share a slot across runs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "scene3d/mesh/mesh_object.h"

namespace {

struct NormalSlot {
  float normal[3] = {0, 0, 0};
  float tangent[3] = {0, 0, 0};
  float bitangent[3] = {0, 0, 0};
};

// The slots of one call, found by key. Keys are unique among the slots, so
// a lookup finds the one slot a search from the last slot would.
struct SlotTable {
  std::vector<NormalSlot> slots;
  std::unordered_map<uint32_t, int32_t> byKey;

  int32_t Find(uint32_t key) {
    auto [it, added] = byKey.try_emplace(key, static_cast<int32_t>(slots.size()));
    if (added) slots.emplace_back();
    return it->second;
  }
};

// The position key x * 256 + y * 65536 + z * 16777216 truncated toward zero,
// kept modulo 2^32. Every step is defined for any float: a value beyond any
// integer type is reduced before it is converted, and a NaN or an infinity
// gives key 0.
uint32_t PositionKey(const MeshVertex& v) {
  const double sum = double(v.x) * 256.0 + double(v.y) * 65536.0 + double(v.z) * 16777216.0;
  if (!std::isfinite(sum)) return 0;
  double reduced = std::fmod(std::trunc(sum), 4294967296.0);
  if (reduced < 0) reduced += 4294967296.0;
  return static_cast<uint32_t>(reduced);
}

void Add(float* to, const float* v) {
  to[0] += v[0];
  to[1] += v[1];
  to[2] += v[2];
}

// In place: unchanged when the squared length is not above 1e-7 or the
// length is 0.
void Normalise(float* v) {
  const float squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  if (squared <= 1e-7f) return;
  const float length = std::sqrt(squared);
  if (length == 0.0f) return;
  v[0] /= length;
  v[1] /= length;
  v[2] /= length;
}

void Copy3(float* to, const float* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

struct Corner {
  float p[3];
  float u, v;
  int32_t slot;
};

// The state of one call, shared by all frames: the slots, the run kind that
// carries over from frame to frame, and the last usable tangent pair.
struct NormalBuilder {
  bool normals = false, smooth = false, tangents = false;
  SlotTable table;
  uint32_t kind = kRunList;
  float lastTangent[3] = {0, 0, 0};
  float lastBitangent[3] = {0, 0, 0};

  void Triangle(const Corner (&c)[3], bool flip) {
    if (normals) {
      const float a[3] = {c[2].p[0] - c[1].p[0], c[2].p[1] - c[1].p[1], c[2].p[2] - c[1].p[2]};
      const float b[3] = {c[1].p[0] - c[0].p[0], c[1].p[1] - c[0].p[1], c[1].p[2] - c[0].p[2]};
      float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
      if (flip) {
        n[0] = -n[0];
        n[1] = -n[1];
        n[2] = -n[2];
      }
      for (const Corner& corner : c) Add(table.slots[corner.slot].normal, n);
    }
    if (tangents) {
      const float e1[3] = {c[1].p[0] - c[0].p[0], c[1].p[1] - c[0].p[1], c[1].p[2] - c[0].p[2]};
      const float e2[3] = {c[2].p[0] - c[0].p[0], c[2].p[1] - c[0].p[1], c[2].p[2] - c[0].p[2]};
      const float du1 = c[1].u - c[0].u, dv1 = c[1].v - c[0].v;
      const float du2 = c[2].u - c[0].u, dv2 = c[2].v - c[0].v;
      const float det = du1 * dv2 - dv1 * du2;
      // A triangle without a usable texture mapping takes the last pair.
      if (std::fabs(det) > 1e-5f) {
        for (int k = 0; k < 3; ++k) {
          lastTangent[k] = (dv2 * e1[k] - dv1 * e2[k]) / det;
          lastBitangent[k] = (du1 * e2[k] - du2 * e1[k]) / det;
        }
      }
      for (const Corner& corner : c) {
        Add(table.slots[corner.slot].tangent, lastTangent);
        Add(table.slots[corner.slot].bitangent, lastBitangent);
      }
    }
  }

  // Sums the face vectors of one frame's triangles into the slots and
  // records each entry's slot in entrySlot.
  void SumFrame(const GrowArray<MeshVertex>& source, std::vector<int32_t>& entrySlot) {
    Corner c[3] = {};
    int k = 0;
    int parity = 0;
    for (int32_t i = 0; i < source.count; ++i) {
      const MeshVertex& vertex = source[i];
      if (IsRunMarker(vertex.colour)) {
        kind = vertex.colour;
        k = 0;
        parity = 0;
        entrySlot[i] = 0;
        continue;
      }
      Corner& corner = c[k];
      corner.p[0] = vertex.x;
      corner.p[1] = vertex.y;
      corner.p[2] = vertex.z;
      corner.u = vertex.u;
      corner.v = vertex.v;
      corner.slot = table.Find(smooth ? PositionKey(vertex) : static_cast<uint32_t>(i));
      entrySlot[i] = corner.slot;
      if (++k < 3) continue;
      parity = 1 - parity;
      k = 2;
      bool flip = false;
      if (kind == kRunList) {
        parity = 0;
        k = 0;
      } else if (kind == kRunStrip) {
        flip = parity == 0;  // every second triangle of a strip turns the other way
      }
      Triangle(c, flip);
      if (kind != kRunFan) c[0] = c[1];
      c[1] = c[2];
    }
  }

  // Gives every entry its slot's vectors, normalised in the slot.
  void Spread(GrowArray<MeshVertex>& source, const std::vector<int32_t>& entrySlot) {
    if (table.slots.empty()) return;  // markers only: every entry keeps its own
    for (int32_t i = 0; i < source.count; ++i) {
      NormalSlot& s = table.slots[entrySlot[i]];
      MeshVertex& vertex = source[i];
      if (normals) {
        Normalise(s.normal);
        Copy3(&vertex.nx, s.normal);
      }
      if (tangents) {
        Normalise(s.bitangent);
        Normalise(s.tangent);
        Copy3(vertex.bitangent, s.bitangent);
        Copy3(vertex.tangent, s.tangent);
      }
    }
  }
};

}  // namespace

void MeshObject::BuildNormals(bool wantNormals, bool smooth, bool wantTangents) {
  if (frames.count == 0 || frames[0].source.count == 0) return;
  const bool normals = wantNormals && normalsDone == 0;
  const bool tangents = wantTangents && tangentsDone == 0;
  if (!normals && !tangents) return;
  normalsDone = 1;
  NormalBuilder builder;
  builder.normals = normals;
  builder.smooth = smooth;
  builder.tangents = tangents;
  // One slot per entry, sized for the largest frame: frames read from files
  // may hold more entries than frame 0.
  int32_t largest = 0;
  for (int32_t f = 0; f < frames.count; ++f) largest = std::max(largest, frames[f].source.count);
  std::vector<int32_t> entrySlot(static_cast<size_t>(largest));
  // The slots serve all frames: vertex i of every frame (or every vertex at
  // one position) sums into the slot frame 0 made for it.
  for (int32_t f = 0; f < frames.count; ++f) {
    GrowArray<MeshVertex>& source = frames[f].source;
    builder.SumFrame(source, entrySlot);
    builder.Spread(source, entrySlot);
    if (tangents) tangentsDone = 1;
  }
  Triangulate();
}
