// Which animation frames a draw blends, and the vertices it writes for them,
// without a GL context.
#include "scene3d/mesh/frame_selection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene3d/parts/part_vertices_internal.h"

namespace {

struct SelectionCase {
  int32_t from, to;
  float position;
  bool loop;
  int32_t frames;
  float drawn;  // b + (a - b) * t: the frame drawn, fractional when blended
  int32_t a, b;
  float t;
};

TEST(FrameSelection, PositionsBecomeTwoFramesAndAWeight) {
  const SelectionCase cases[] = {
      {0, 10, 0.0f, false, 11, 0.0f, 10, 0, 0.0f},     // without loop: 0 draws from
      {0, 10, 1.0f, false, 11, 10.0f, 10, 0, 1.0f},    // 1 draws to
      {0, 10, 0.5f, false, 11, 5.0f, 10, 0, 0.5f},     // halfway, as a blend of the two ends
      {2, 4, 1.5f, false, 11, 5.0f, 4, 2, 1.5f},       // not clamped: extrapolates
      {0, 10, 0.25f, true, 11, 2.5f, 2, 3, 0.5f},      // loop: frames 2 and 3 equally
      {0, 10, 1.25f, true, 11, 2.5f, 2, 3, 0.5f},      // wraps
      {0, 10, -0.25f, true, 11, 2.5f, 2, 3, 0.5f},     // the remainder's absolute value
      {10, 0, 0.5f, true, 11, 5.0f, 6, 5, 0.0f},       // backwards: frame 5 as it is
      {10, 0, 0.25f, true, 11, 7.5f, 8, 7, 0.5f},
      {3, 3, 0.7f, true, 11, 3.0f, 3, 3, 0.0f},        // one frame
      {0, 20, 1.0f, false, 11, 10.0f, 10, 0, 1.0f},    // a frame past the last is the last
      {0, 10, 1.0f, true, 11, 10.0f, 10, 10, 1.0f},    // loop at its end: 10 and 11, clamped
      {-4, 2, 0.0f, false, 3, 0.0f, 2, 0, 0.0f},       // below 0 is frame 0
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << c.position << (c.loop ? " loop" : ""));
    const FramePair p = SceneSelectFrames(c.from, c.to, c.position, c.loop, c.frames);
    EXPECT_EQ(p.a, c.a);
    EXPECT_EQ(p.b, c.b);
    EXPECT_FLOAT_EQ(p.t, c.t);
    if (c.a < c.frames - 1 || c.t == 0.0f || !c.loop) {
      EXPECT_FLOAT_EQ(static_cast<float>(p.b) + static_cast<float>(p.a - p.b) * p.t, c.drawn);
    }
  }
}

TEST(FrameSelection, PositionsBeyondAnyFrameStayDefined) {
  for (float position : {NAN, INFINITY, -INFINITY, 3e38f, -3e38f}) {
    for (bool loop : {false, true}) {
      const FramePair p = SceneSelectFrames(0, 2147483647, position, loop, 4);
      EXPECT_GE(p.a, 0);
      EXPECT_LT(p.a, 4);
      EXPECT_GE(p.b, 0);
      EXPECT_LT(p.b, 4);
    }
  }
}

MeshVertex At(float x, float u) {
  MeshVertex v;
  v.x = x;
  v.nx = x;
  v.u = u;
  v.v = u;
  v.colour = 0x123456;
  return v;
}

// A part of three frames whose triangle-list entry i lies at x = 10 * frame + i,
// with texture coordinate u = frame + i / 10.
MeshObjectX AnimatedPart(int32_t entries) {
  MeshObjectX part;
  for (int32_t f = 0; f < 3; ++f) {
    MeshFrame& frame = part.frames.Push(MeshFrame());
    for (int32_t i = 0; i < entries; ++i) frame.triangles.Push(At(10.0f * f + i, f + i / 10.0f));
  }
  part.drawList = part.frames[0].triangles;
  return part;
}

TEST(PartVertices, BlendedFramesTakeFrameZerosTextureAndOneOffset) {
  MeshObjectX part = AnimatedPart(6);
  const FramePair blend{2, 1, 0.25f};
  const int32_t n = ScenePartDrawCount(part, blend);
  ASSERT_EQ(n, 6);
  // The same offset twice: a constant shift, not a scrolling one.
  for (int round = 0; round < 2; ++round) SceneFillDrawList(part, blend, n, 0.5f, -1.0f);
  for (int32_t i = 0; i < 6; ++i) {
    const MeshVertex& v = part.drawList[i];
    EXPECT_FLOAT_EQ(v.x, 12.5f + i);
    EXPECT_FLOAT_EQ(v.nx, 12.5f + i);
    EXPECT_FLOAT_EQ(v.u, i / 10.0f + 0.5f);
    EXPECT_FLOAT_EQ(v.v, i / 10.0f - 1.0f);
    EXPECT_EQ(v.colour, 0x123456u);
  }
  // Weight 0 takes frame b's entries whole.
  SceneFillDrawList(part, {0, 2, 0.0f}, n, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(part.drawList[4].x, 24.0f);
  EXPECT_FLOAT_EQ(part.drawList[4].u, 2.4f);
}

TEST(PartVertices, ADrawNeverReadsPastAShorterFrame) {
  MeshObjectX part = AnimatedPart(9);
  part.frames[1].triangles.count = 7;  // a frame from a file, shorter than frame 0
  EXPECT_EQ(ScenePartDrawCount(part, {1, 2, 0.5f}), 6);
  EXPECT_EQ(ScenePartDrawCount(part, {2, 0, 0.5f}), 9);
  part.drawList.count = 3;  // a truncated part
  EXPECT_EQ(ScenePartDrawCount(part, {0, 0, 0.0f}), 3);
  part.frames[0].triangles.count = 1;
  EXPECT_EQ(ScenePartDrawCount(part, {0, 0, 0.0f}), 0);
}

}  // namespace
