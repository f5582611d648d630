/*
 * Checks PolyBatch, the single batch returned by PolyBatchState. PolyBatchAppend adds vertices to
 * it, and PolyBatchNewStrip breaks one strip from the next. Because every test shares that batch,
 * Fresh resets the fields the tests read, while the vertex storage keeps its capacity. The cases
 * trace strip joins, vertex colour and alpha, texture coordinates and how the list grows.
 */
#include "graphics2d/poly_batch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kKey = 0x8000FF;

// Zeroes the count, the strip flag and the colour flag; the vertex storage is left allocated.
PolyBatch& Fresh(int32_t sprite = -1) {
  PolyBatch& b = PolyBatchState();
  b.vertices.count = 0;
  b.repeatNext = 0;
  b.coloursUsed = 0;
  b.sprite = sprite;
  return b;
}

std::vector<float> Xs(const PolyBatch& b) {
  std::vector<float> xs;
  for (int32_t i = 0; i < b.vertices.count; ++i) xs.push_back(b.vertices[i].x);
  return xs;
}

TEST(PolyBatch, StripBreakJoinsTwoStripsWithDegenerateTriangles) {
  PolyBatch& b = Fresh();
  PolyBatchNewStrip();  // empty batch: nothing
  EXPECT_EQ(b.vertices.count, 0);
  EXPECT_EQ(b.repeatNext, 0);
  for (float x : {1.f, 2.f, 3.f}) PolyBatchAppend(b, x, 0, 0, 0, kWhite, 0, kKey, 1.0f);
  PolyBatchNewStrip();
  PolyBatchNewStrip();  // a second break in a row adds nothing
  for (float x : {11.f, 12.f, 13.f}) PolyBatchAppend(b, x, 0, 0, 0, kWhite, 0, kKey, 1.0f);
  // After 1, 2, 3, the break repeats 3 and marks the next vertex to be added twice, giving 3, 3,
  // 11, 11. The zero-area triangles between them join the two strips.
  EXPECT_EQ(Xs(b), (std::vector<float>{1, 2, 3, 3, 11, 11, 12, 13}));
  EXPECT_EQ(b.repeatNext, 0);
}

TEST(PolyBatch, VertexColourAndAlpha) {
  struct Case {
    uint32_t colour;
    float globalAlpha;
    uint8_t r, g, b, a;
    int32_t coloursUsed;
  } cases[] = {
      {kWhite, 1.0f, 255, 255, 255, 255, 0},
      {0x00336699, 1.0f, 0x99, 0x66, 0x33, 255, 1},
      {0xAA336699, 1.0f, 0x99, 0x66, 0x33, 255, 1},  // the high byte is ignored
      {kKey, 1.0f, 0xFF, 0x00, 0x80, 0, 1},          // transparency colour: alpha 0
      {kWhite, 0.5f, 255, 255, 255, 127, 0},
      {0x0000FF, 0.25f, 255, 0, 0, 63, 1},
  };
  for (const Case& k : cases) {
    PolyBatch& b = Fresh();
    // The colour reads as 0x00BBGGRR, so 0x00336699 gives r 0x99, g 0x66, b 0x33. Alpha is
    // globalAlpha x 255 with the fraction dropped: 0.5 gives 127 and 0.25 gives 63. coloursUsed
    // becomes 1 for any colour but white.
    PolyBatchAppend(b, 0, 0, 0, 0, k.colour, 0, kKey, k.globalAlpha);
    const PolyVertex& v = b.vertices[0];
    SCOPED_TRACE(k.colour);
    EXPECT_EQ(v.r, k.r);
    EXPECT_EQ(v.g, k.g);
    EXPECT_EQ(v.b, k.b);
    EXPECT_EQ(v.a, k.a);
    EXPECT_EQ(b.coloursUsed, k.coloursUsed);
  }
  // White as the transparency colour: alpha 0 too.
  PolyBatch& b = Fresh();
  // Whichever colour is passed as the key gets alpha 0.
  PolyBatchAppend(b, 0, 0, 0, 0, kWhite, 0, kWhite, 1.0f);
  EXPECT_EQ(b.vertices[0].a, 0);
}

TEST(PolyBatch, TextureCoordinatesAreImagePixelsFromTheTopLeft) {
  PolyBatch& b = Fresh(3);
  b.inverseTextureWidth = 1.0f / 64;
  b.inverseTextureHeight = 1.0f / 32;
  // A 40 x 20 picture in a 64 x 32 texture, stored bottom-up.
  PolyBatchAppend(b, 0, 0, 0, 0, kWhite, 20, kKey, 1.0f);
  PolyBatchAppend(b, 0, 0, 40, 20, kWhite, 20, kKey, 1.0f);
  // u is x / 64. v flips y against the picture height 20: (20 - 0) / 32 at the top and (20 - 20) /
  // 32 at the bottom.
  EXPECT_FLOAT_EQ(b.vertices[0].u, 0.0f);
  EXPECT_FLOAT_EQ(b.vertices[0].v, 20.0f / 32);
  EXPECT_FLOAT_EQ(b.vertices[1].u, 40.0f / 64);
  EXPECT_FLOAT_EQ(b.vertices[1].v, 0.0f);
}

TEST(PolyBatch, ListKeepsItsStorageAndGrowsInSteps) {
  PolyBatch& b = Fresh();
  for (int i = 0; i < 600; ++i) PolyBatchAppend(b, static_cast<float>(i), 0, 0, 0, kWhite, 0, kKey, 1.0f);
  EXPECT_EQ(b.vertices.count, 600);
  // 600 vertices leave a capacity of 640, and zeroing the count does not release it.
  EXPECT_EQ(b.vertices.capacity, 640);
  EXPECT_FLOAT_EQ(b.vertices[599].x, 599.0f);
  b.vertices.count = 0;
  EXPECT_EQ(b.vertices.capacity, 640);
}

}  // namespace
