// MeshVertex: one vertex of a mesh part, and at the same time the vertex
// format handed to OpenGL (vertex arrays and buffer objects): 23 consecutive
// 32-bit words, stride 92 bytes, positions at word 0, normals at word 3,
// texture coordinates at word 6, colours as four floats at word 19.
#pragma once
#include <cstddef>
#include <cstdint>

// Colour words are 0x00BBGGRR; the four highest values are special.
constexpr uint32_t kRunList = 0xFFFFFFFF;   // starts a triangle-list run
constexpr uint32_t kRunStrip = 0xFFFFFFFE;  // starts a strip run
constexpr uint32_t kRunFan = 0xFFFFFFFD;    // starts a fan run
constexpr uint32_t kColourWhite = 0xFFFFFFFC;

// Whether a word starts a run. 0xFFFFFFFC is plain white, a vertex like any
// other colour, for triangulation and normal building alike.
inline bool IsRunMarker(uint32_t word) { return word >= kRunFan; }

// A new vertex is all zero, so that storage handed out but not yet written
// (a truncated object's draw list) never holds undefined words.
struct MeshVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float u = 0, v = 0;
  float bumpColour[3] = {};  // tangent-space direction to the light, mapped to 0..1
  float tangent[3] = {};
  float bitangent[3] = {};   // a cel-shaded draw list carries the ramp coordinates in words 14 and 15
  uint32_t colour = 0;       // colour word or run marker
  uint8_t paletteIndex = 0;  // index of colour in the part's palette
  uint8_t unused[3] = {};
  float r = 0, g = 0, b = 0, a = 0;  // the colour word as floats 0..1
};
static_assert(sizeof(MeshVertex) == 92, "the GL stride of a mesh vertex");
static_assert(offsetof(MeshVertex, nx) == 12 && offsetof(MeshVertex, u) == 24 && offsetof(MeshVertex, r) == 76,
              "the GL offsets of a mesh vertex");

// Stores a colour word and sets r, g, b, a from it: white for the special
// words, else the three low bytes / 255 with alpha 1. The highest byte of an
// ordinary word is ignored.
inline void MeshVertexSetColour(MeshVertex& vertex, uint32_t word) {
  vertex.colour = word;
  if (word >= kColourWhite) {
    vertex.r = vertex.g = vertex.b = vertex.a = 1.0f;
    return;
  }
  vertex.r = static_cast<float>(word & 0xFF) / 255.0f;
  vertex.g = static_cast<float>((word >> 8) & 0xFF) / 255.0f;
  vertex.b = static_cast<float>((word >> 16) & 0xFF) / 255.0f;
  vertex.a = 1.0f;
}
