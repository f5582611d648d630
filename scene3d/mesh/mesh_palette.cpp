// The palette of a part: each distinct colour word of its source vertices
// once, in order of first appearance, and every vertex's index into it.
#include <cstdint>
#include <unordered_map>

#include "scene3d/mesh/mesh_object.h"

namespace {

constexpr int32_t kPaletteLimit = 256;  // a vertex's index has 8 bits

int32_t Find(const GrowArray<uint32_t>& palette, uint32_t word) {
  for (int32_t p = 0; p < palette.count; ++p) {
    if (palette[p] == word) return p;
  }
  return -1;
}

// A word past the palette's limit shares the entry of the nearest listed
// colour. Run markers are never chosen, so that a colour cannot turn its
// vertex into the start of a run.
int32_t Nearest(const GrowArray<uint32_t>& palette, uint32_t word) {
  auto channel = [](uint32_t w, int shift) { return w >= kColourWhite ? 255 : int32_t((w >> shift) & 0xFF); };
  int32_t best = 0;
  int64_t bestDistance = INT64_MAX;
  for (int32_t p = 0; p < palette.count; ++p) {
    if (IsRunMarker(palette[p])) continue;
    int64_t distance = 0;
    for (int shift : {0, 8, 16}) {
      const int64_t d = channel(palette[p], shift) - channel(word, shift);
      distance += d * d;
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = p;
    }
  }
  return best;
}

// How many of the three run markers the part's vertices use: room for them
// is kept in the palette whatever the number of colours.
int32_t MarkerKinds(const GrowArray<MeshFrame>& frames) {
  bool seen[3] = {false, false, false};
  for (int32_t f = 0; f < frames.count; ++f) {
    const GrowArray<MeshVertex>& source = frames[f].source;
    for (int32_t i = 0; i < source.count; ++i) {
      if (IsRunMarker(source[i].colour)) seen[source[i].colour - kRunFan] = true;
    }
  }
  return int32_t(seen[0]) + int32_t(seen[1]) + int32_t(seen[2]);
}

}  // namespace

void MeshObject::BuildPalette() {
  palette.count = 0;
  // With 256 distinct words or fewer every word gets its own entry; beyond
  // that, colours stop being added once only the markers' room is left.
  const int32_t colourLimit = kPaletteLimit - MarkerKinds(frames);
  int32_t colours = 0;
  // A word keeps the entry it got first: entries never move, and once the
  // colours are full no colour is added that could be nearer. So each
  // distinct word is looked up once, however many vertices carry it.
  std::unordered_map<uint32_t, int32_t> chosen;
  for (int32_t f = 0; f < frames.count; ++f) {
    GrowArray<MeshVertex>& source = frames[f].source;
    for (int32_t i = 0; i < source.count; ++i) {
      MeshVertex& vertex = source[i];
      auto known = chosen.find(vertex.colour);
      if (known != chosen.end()) {
        vertex.paletteIndex = static_cast<uint8_t>(known->second);
        continue;
      }
      const bool marker = IsRunMarker(vertex.colour);
      int32_t p = Find(palette, vertex.colour);
      if (p < 0 && (marker || colours < colourLimit)) {
        p = palette.count;
        palette.Push(vertex.colour);
        if (!marker) ++colours;
      } else if (p < 0) {
        p = Nearest(palette, vertex.colour);
      }
      chosen.emplace(vertex.colour, p);
      vertex.paletteIndex = static_cast<uint8_t>(p);
    }
  }
}
