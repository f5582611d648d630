// Mesh parts and frames without a GL context: growth of every element type
// the 3D library stores, frame and part copies, clearing and releasing,
// bounds, scaling and truncation.
#include <gtest/gtest.h>

#include <cmath>

#include "scene3d/mesh/mesh_object_x.h"
#include "scene3d/scene.h"

namespace {

MeshVertex At(float x, float y, float z) {
  MeshVertex v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

// One frame whose triangle list holds the given corners, and whose source
// list holds them too.
MeshObjectX PartWithTriangle(const MeshVertex* corners, int n) {
  MeshObjectX part;
  MeshFrame frame;
  for (int i = 0; i < n; ++i) {
    frame.source.Push(corners[i]);
    frame.triangles.Push(corners[i]);
  }
  part.frames.Push(frame);
  return part;
}

template <typename T>
class GrowthOfEveryElement : public ::testing::Test {};
using Elements = ::testing::Types<MeshVertex, MeshFrame, uint32_t, MeshObjectX, ShadowEdge, uint8_t>;
TYPED_TEST_SUITE(GrowthOfEveryElement, Elements);

TYPED_TEST(GrowthOfEveryElement, CapacityRuns512Then640Then768) {
  GrowArray<TypeParam> a;
  for (int i = 0; i < 512; ++i) a.Push(TypeParam());
  EXPECT_EQ(a.capacity, 512);
  a.Push(TypeParam());
  EXPECT_EQ(a.capacity, 640);
  while (a.count < 641) a.Push(TypeParam());
  EXPECT_EQ(a.capacity, 768);
  // Reserving exactly the capacity allocates anew; one more takes a step.
  GrowArray<TypeParam> b;
  b.Reserve(100);
  TypeParam* first = b.data;
  b.Reserve(512);
  EXPECT_EQ(b.capacity, 512);
  EXPECT_NE(b.data, first);
  b.Reserve(513);
  EXPECT_EQ(b.capacity, 640);
}

TEST(MeshParts, FramesKeepTheirVerticesWhenTheFrameListGrows) {
  MeshObjectX part;
  for (int f = 0; f < 513; ++f) {
    MeshFrame frame;
    frame.source.Push(At(static_cast<float>(f), 0, 0));
    part.frames.Push(frame);
  }
  EXPECT_EQ(part.frames.capacity, 640);
  EXPECT_EQ(part.frames[512].source[0].x, 512.0f);
  EXPECT_EQ(part.frames[3].source.count, 1);
}

TEST(MeshParts, ACopiedFrameHoldsItsCountsAndGrowsOneByOne) {
  MeshFrame frame;
  for (int i = 0; i < 10; ++i) frame.source.Push(At(static_cast<float>(i), 0, 0));
  frame.radius = 2.5f;
  frame.centre[1] = 7.0f;
  MeshFrame copy;
  copy = frame;
  EXPECT_EQ(copy.source.count, 10);
  EXPECT_EQ(copy.source.capacity, 11);
  EXPECT_EQ(copy.source.growStep, 1);
  EXPECT_EQ(copy.triangles.capacity, 1);
  EXPECT_EQ(copy.source[9].x, 9.0f);
  EXPECT_EQ(copy.radius, 2.5f);
  EXPECT_EQ(copy.centre[1], 7.0f);
  copy.source.Push(At(0, 0, 0));
  copy.source.Push(At(0, 0, 0));
  EXPECT_EQ(copy.source.capacity, 13);
  copy = copy;  // a frame assigned to itself stays as it is
  EXPECT_EQ(copy.source.count, 12);
}

TEST(MeshParts, ClearWithoutFreeingKeepsFrameSlotsForReuse) {
  MeshObjectX part;
  for (int f = 0; f < 3; ++f) {
    MeshFrame frame;
    frame.source.Push(At(1, 2, 3));
    part.frames.Push(frame);
  }
  part.palette.Push(0xFF);
  part.normalsDone = part.tangentsDone = 1;
  part.Clear(false);
  EXPECT_EQ(part.frames.count, 0);
  EXPECT_EQ(part.palette.count, 0);
  EXPECT_EQ(part.normalsDone, 0u);
  EXPECT_EQ(part.tangentsDone, 0u);
  ASSERT_NE(part.frames.data, nullptr);
  part.frames.count = 3;
  for (int f = 0; f < 3; ++f) {
    EXPECT_EQ(part.frames[f].source.count, 0);
    EXPECT_NE(part.frames[f].source.data, nullptr);
  }
  part.Clear(true);
  EXPECT_EQ(part.frames.data, nullptr);
  EXPECT_EQ(part.frames.capacity, 0);
  EXPECT_EQ(part.palette.data, nullptr);
}

TEST(MeshParts, GlNamesAreMovedNeverCopied) {
  MeshVertex corners[3] = {At(0, 0, 0), At(1, 0, 0), At(0, 1, 0)};
  MeshObjectX part = PartWithTriangle(corners, 3);
  part.staticBuffer = 11;
  part.streamBuffer = 12;
  part.shadeTexture = 13;
  part.hasColours = 1;
  part.textureIndex1 = 4;
  part.edges.Push(ShadowEdge{2, 1});

  // A copy takes the geometry and leaves the names with the source.
  MeshObjectX copy;
  copy.textureIndex1 = 9;
  copy = part;
  EXPECT_EQ(copy.frames[0].triangles.count, 3);
  EXPECT_EQ(copy.hasColours, 1u);
  EXPECT_EQ(copy.edges[0].neighbour, 2);
  EXPECT_EQ(copy.staticBuffer, 0u);
  EXPECT_EQ(copy.streamBuffer, 0u);
  EXPECT_EQ(copy.shadeTexture, 0u);
  EXPECT_EQ(copy.textureIndex1, 9);
  EXPECT_EQ(part.staticBuffer, 11u);

  // Growth of a part list moves: each name lives in exactly one slot.
  GrowArray<MeshObjectX> parts(1, 1);
  parts.Push(MeshObjectX());
  parts[0] = std::move(part);
  EXPECT_EQ(part.staticBuffer, 0u);
  EXPECT_EQ(part.frames.count, 0);
  parts.Push(MeshObjectX());
  parts.Push(MeshObjectX());
  EXPECT_EQ(parts.capacity, 3);
  EXPECT_EQ(parts[0].staticBuffer, 11u);
  EXPECT_EQ(parts[0].shadeTexture, 13u);
  EXPECT_EQ(parts[0].textureIndex1, 4);
  EXPECT_EQ(parts[0].frames[0].triangles[1].x, 1.0f);
  // No buffer entry points and no GL context here: releasing only forgets the names.
  parts[0].Release(false);
  EXPECT_EQ(parts[0].staticBuffer, 0u);
  EXPECT_EQ(parts[0].streamBuffer, 0u);
  EXPECT_EQ(parts[0].shadeTexture, 0u);
  EXPECT_EQ(parts[0].edges.growStep, 64);
  EXPECT_EQ(parts[0].awayFromLight.firstAllocation, 64);
}

TEST(MeshParts, BoundsOfATriangle) {
  MeshVertex corners[3] = {At(0, 0, 0), At(2, 0, 0), At(0, 2, 0)};
  MeshObjectX part = PartWithTriangle(corners, 3);
  part.frames.Push(MeshFrame());  // an empty frame: centre at the origin, radius 0
  Sorvanti3D::ComputeBounds(part);
  const MeshFrame& f = part.frames[0];
  EXPECT_FLOAT_EQ(f.centre[0], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(f.centre[1], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(f.centre[2], 0.0f);
  EXPECT_NEAR(f.radius, std::sqrt(20.0f) / 3.0f, 1e-6f);
  EXPECT_EQ(part.frames[1].radius, 0.0f);
  EXPECT_EQ(part.frames[1].centre[0], 0.0f);
}

TEST(MeshParts, ScalingTriangleAndSourceLists) {
  struct Case {
    float s;
    float sourceNormal;  // what a source normal component of 1 becomes
  } cases[] = {{2.0f, 1.0f / std::sqrt(3.0f)}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    MeshVertex v = At(1, 2, 3);
    v.nx = v.ny = v.nz = 1.0f;
    v.tangent[0] = 1.0f;
    MeshVertex corners[3] = {v, v, v};
    MeshObjectX part = PartWithTriangle(corners, 3);
    Sorvanti3D::ScaleMesh(part, c.s, c.s, c.s);
    const MeshVertex& t = part.frames[0].triangles[0];
    const MeshVertex& s = part.frames[0].source[0];
    EXPECT_FLOAT_EQ(t.y, 2.0f * c.s);
    EXPECT_FLOAT_EQ(s.z, 3.0f * c.s);
    EXPECT_FLOAT_EQ(t.nx, c.s);
    EXPECT_FLOAT_EQ(t.tangent[0], c.s);
    EXPECT_NEAR(s.ny, c.sourceNormal, 1e-6f);
    EXPECT_NEAR(s.tangent[0], c.sourceNormal, 1e-6f);
    EXPECT_FLOAT_EQ(part.frames[0].centre[2], 3.0f * c.s);
    EXPECT_EQ(part.frames[0].radius, 0.0f);
  }
}

}  // namespace
