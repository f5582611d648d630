// The edges of a part's triangle list for its stencil shadow volume: which
// triangle shares each edge (built once per part), and per draw which
// triangles face away from the light and which edges bound the volume.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "scene3d/scene.h"
#include "scene3d/effects/shadow_volume.h"
#include "scene3d/geometry/vec3.h"

namespace {

constexpr float kSameCorner = 1e-5f;  // corners closer than this on every axis are one corner
constexpr float kThird = -0.33333334f;
constexpr double kCellLimit = 1e15;   // cell numbers stay inside 64 bits

bool SameCorner(const MeshVertex& a, const MeshVertex& b) {
  return std::fabs(a.x - b.x) < kSameCorner && std::fabs(a.y - b.y) < kSameCorner &&
         std::fabs(a.z - b.z) < kSameCorner;
}

// The grid cell of a coordinate, cells kSameCorner wide: two coordinates
// closer than that lie in the same or neighbouring cells.
int64_t Cell(float c) {
  const double q = std::floor(static_cast<double>(c) / kSameCorner);
  if (!(q > -kCellLimit)) return static_cast<int64_t>(-kCellLimit);  // NaN included
  return static_cast<int64_t>(std::min(q, kCellLimit));
}

uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
  uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  h ^= static_cast<uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
  return h;
}

// The exact position of a corner whose coordinates are all finite; -0 and
// +0 are one position, as they compare alike.
struct Position {
  float x, y, z;
  bool operator==(const Position& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct PositionHash {
  size_t operator()(const Position& p) const {
    return static_cast<size_t>(CellKey(Bits(p.x), Bits(p.y), Bits(p.z)));
  }
  static int64_t Bits(float f) {
    uint32_t b = 0;
    f = f == 0.0f ? 0.0f : f;
    std::memcpy(&b, &f, sizeof b);
    return b;
  }
};

// For every corner, the first corner at the same place (itself when none is
// earlier). The result is that of comparing every corner with all earlier
// ones; the work is bounded by merging before the grid search:
// - a corner at exactly the position of an earlier one has that one's
//   identity (every corner matches both alike, and the earlier one matches
//   itself), so only the first corner of each position enters the grid, and
//   a file repeating a few near positions costs one comparison per corner;
// - a corner with an infinite or NaN coordinate matches no corner (the
//   differences are never below the limit) and stays out of the grid.
std::vector<int32_t> CornerIdentities(const GrowArray<MeshVertex>& corners, int32_t n) {
  std::vector<int32_t> id(static_cast<size_t>(n));
  std::unordered_map<uint64_t, std::vector<int32_t>> grid;
  std::unordered_map<Position, int32_t, PositionHash> firstAt;
  for (int32_t i = 0; i < n; ++i) {
    const MeshVertex& v = corners[i];
    id[i] = i;
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
    const auto placed = firstAt.emplace(Position{v.x, v.y, v.z}, i);
    if (!placed.second) {
      id[i] = id[placed.first->second];
      continue;
    }
    const int64_t cx = Cell(v.x), cy = Cell(v.y), cz = Cell(v.z);
    int32_t first = i;
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        for (int64_t dz = -1; dz <= 1; ++dz) {
          const auto cell = grid.find(CellKey(cx + dx, cy + dy, cz + dz));
          if (cell == grid.end()) continue;
          // Indices in a cell rise: the first match is the cell's smallest.
          for (int32_t j : cell->second) {
            if (j >= first) break;
            if (SameCorner(corners[j], v)) {
              first = j;
              break;
            }
          }
        }
      }
    }
    id[i] = first;
    grid[CellKey(cx, cy, cz)].push_back(i);
  }
  return id;
}

}  // namespace

void Sorvanti3D::BuildShadowEdges(MeshObjectX& part) {
  if (part.edges.count != 0 || part.frames.count == 0) return;
  const GrowArray<MeshVertex>& corners = part.frames[0].triangles;
  const int32_t triangles = corners.count / 3;
  const int32_t n = 3 * triangles;
  part.edges.Reserve(n);
  part.edges.count = n;
  for (int32_t i = 0; i < n; ++i) part.edges[i] = ShadowEdge{};
  const std::vector<int32_t> id = CornerIdentities(corners, n);

  // Edges with the same pair of corners (either way round), in list order.
  // Within one pair, an edge still without a neighbour takes every later
  // triangle's edge in turn (the last one stays), and each of those takes it.
  std::unordered_map<uint64_t, std::vector<int32_t>> pairs;
  pairs.reserve(static_cast<size_t>(n));
  std::vector<uint64_t> keys(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const int32_t from = id[i], to = id[i - i % 3 + (i + 1) % 3];
    const uint64_t key = (static_cast<uint64_t>(std::min(from, to)) << 32) | static_cast<uint32_t>(std::max(from, to));
    keys[i] = key;
    pairs[key].push_back(i);
  }
  for (int32_t i = 0; i < n; ++i) {
    const std::vector<int32_t>& same = pairs[keys[i]];
    if (same.size() < 2 || same.front() != i) continue;  // each pair is settled once, from its first edge
    for (size_t k = 0; k < same.size(); ++k) {
      const int32_t edge = same[k];
      if (part.edges[edge].neighbour != -1) continue;
      const int32_t triangle = edge / 3;
      for (size_t m = k + 1; m < same.size(); ++m) {
        const int32_t later = same[m] / 3;
        if (later <= triangle) continue;
        part.edges[edge].neighbour = later;
        part.edges[same[m]].neighbour = triangle;
      }
    }
  }
}

void Sorvanti3D::MarkSilhouette(MeshObjectX& part, const GrowArray<MeshVertex>& vertices, const float light[3]) {
  const int32_t triangles = SceneShadowTriangleCount(part, vertices);
  part.awayFromLight.Reserve(triangles);
  part.awayFromLight.count = triangles;
  const Vec3 l = Vec3At(light);
  for (int32_t t = 0; t < triangles; ++t) {
    const MeshVertex* c = &vertices[3 * t];
    const Vec3 p0 = {c[0].x, c[0].y, c[0].z}, p1 = {c[1].x, c[1].y, c[1].z}, p2 = {c[2].x, c[2].y, c[2].z};
    // n points away from the viewer for corners that run counter-clockwise.
    const Vec3 n = Cross(p0 - p1, p2 - p1);
    const Vec3 toLight = (p0 + p1 + p2) * kThird + l;
    part.awayFromLight[t] = Dot(n, toLight) < 0.0f ? 0 : 1;
  }
  for (int32_t i = 0; i < 3 * triangles; ++i) {
    const int32_t neighbour = part.edges[i].neighbour;
    // A neighbour past the triangles tested counts as none.
    const bool open = neighbour < 0 || neighbour >= triangles;
    part.edges[i].silhouette =
        part.awayFromLight[i / 3] == 1 && (open || part.awayFromLight[neighbour] == 0) ? 1 : 0;
  }
}

int32_t SceneShadowTriangleCount(const MeshObjectX& part, const GrowArray<MeshVertex>& vertices) {
  // The edges come from frame 0; a list of another frame (from a file) may
  // be shorter, and only what both hold is tested.
  return std::min(part.edges.count, vertices.count) / 3;
}
