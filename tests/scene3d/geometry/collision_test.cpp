// Collision and picking queries against objects, without a GL context.
#include <gtest/gtest.h>

#include "tests/scene3d/pure_scene_fixture.h"
#include "runtime/engine_state.h"
#include "scene3d/geometry/collision.h"
#include "scene3d/geometry/geom_tests.h"
#include "scene3d/commands/scene_collision_commands.h"
#include "scene3d/commands/scene_transform_commands.h"
#include "tests/scene3d/triangle_objects.h"

namespace {

using Collision = PureSceneTest;

// A strip of five unit triangles in the plane z = 0 along x: triangle j
// covers x from j to j + 1 (its right angle at (j, 0)).
std::vector<TriangleCorners> Row() {
  std::vector<TriangleCorners> row;
  for (int j = 0; j < 5; ++j) {
    const float x = float(j);
    row.push_back({{x, 0, 0, x + 1, 0, 0, x, 1, 0}});
  }
  return row;
}

TEST_F(Collision, TheHitFaceIsZeroBeforeAnyQueryAndAfterAMiss) {
  EXPECT_EQ(LastHitVertex(), -1);
  EXPECT_EQ(SceneGetHitFace(), 0);
  PutTrianglePart(*scene, 3, Row());
  EXPECT_TRUE(SceneSphereHitsObject(3, 0, 0.2, 3.2, 0.2, 0.1));
  EXPECT_EQ(SceneGetHitFace(), 3);
  EXPECT_FALSE(SceneSphereHitsObject(3, 0, 0.2, 3.2, 0.2, 5));
  EXPECT_EQ(LastHitVertex(), -1);
  EXPECT_EQ(SceneGetHitFace(), 0);
}

TEST_F(Collision, ASphereAroundTheFirstCornerHitsWithoutATriangleTest) {
  PutTrianglePart(*scene, 3, Row());
  // (0, 0, 0.5) is 0.5 from the first corner: accepted at once, face 0.
  EXPECT_TRUE(SceneSphereHitsObject(3, 0, 0.5, 0, 0, 0.5));
  EXPECT_EQ(LastHitVertex(), -1);
  EXPECT_EQ(SceneGetHitFace(), 0);
  // Just short of the plane, the triangles decide.
  EXPECT_FALSE(SceneSphereHitsObject(3, 0, 0.49, 0, 0, 0.5));
}

TEST_F(Collision, RaysTakeTheNearestCrossingInFrontElseBehind) {
  std::vector<TriangleCorners> tris = Row();
  // Under (4.2, 0.2): triangle 1 moved below the origin, triangle 4 above it.
  tris[1] = {{4, 0, -2, 5, 0, -2, 4, 1, -2}};
  tris[4] = {{4, 0, 3, 5, 0, 3, 4, 1, 3}};
  PutTrianglePart(*scene, 9, tris);
  EXPECT_FLOAT_EQ(SceneRayHitsObject(9, 0, 4.2, 0.2, 0, 0, 0, 1), 3.0f);
  EXPECT_EQ(SceneGetHitFace(), 4);
  // The direction's length does not matter: it is made a unit vector.
  EXPECT_FLOAT_EQ(SceneRayHitsObject(9, 0, 4.2, 0.2, 0, 0, 0, 7), 3.0f);
  // From above both: only crossings behind, the nearest one counts.
  EXPECT_FLOAT_EQ(SceneRayHitsObject(9, 0, 4.2, 0.2, 5, 0, 0, 1), -2.0f);
  EXPECT_EQ(SceneGetHitFace(), 4);
  EXPECT_FLOAT_EQ(SceneRayHitsObject(9, 0, 4.2, 0.2, 10, 0, 0, -1), 7.0f);
  // An origin exactly on a triangle crosses it at 0, which is no crossing.
  EXPECT_FLOAT_EQ(SceneRayHitsObject(9, 0, 0.2, 0.2, 0, 0, 0, 1), 0.0f);
  EXPECT_EQ(LastHitVertex(), -1);
}

TEST_F(Collision, TheLastPartTestedLeavesTheHitFace) {
  PutTrianglePart(*scene, 5, Row());
  PutTrianglePart(*scene, 5, {{{0, 0, 50, 1, 0, 50, 0, 1, 50}}});
  // Part 0 is crossed at triangle 2, part 1 is missed.
  EXPECT_FLOAT_EQ(SceneRayHitsObject(5, 0, 2.2, 0.2, 5, 0, 0, -1), 5.0f);
  EXPECT_EQ(SceneGetHitFace(), 0);
  // A nearer crossing in the later part wins.
  EXPECT_FLOAT_EQ(SceneRayHitsObject(5, 0, 0.2, 0.2, 45, 0, 0, 1), 5.0f);
  // Sphere and box stop at the first part that hits.
  EXPECT_TRUE(SceneSphereHitsObject(5, 0, 0.3, 0.3, 0.3, 50.1));
  EXPECT_EQ(SceneGetHitFace(), 0);
}

TEST_F(Collision, FramesTheObjectLacksGiveNoHit) {
  PutTrianglePart(*scene, 2, Row(), 3, 100.0f);
  EXPECT_TRUE(SceneSphereHitsObject(2, 2, 0.3, 200.2, 0.2, 0));
  EXPECT_FALSE(SceneSphereHitsObject(2, 0, 0.3, 200.2, 0.2, 0));
  for (int32_t frame : {3, 5, -1}) {
    EXPECT_FALSE(SceneSphereHitsObject(2, frame, 1000, 0, 0, 0)) << frame;
    EXPECT_FALSE(SceneBoxHitsObject(2, frame, 0, 0, 0, 1000, 1000, 1000)) << frame;
    EXPECT_EQ(SceneRayHitsObject(2, frame, 0.2, 0.2, 1, 0, 0, -1), 0.0) << frame;
    EXPECT_EQ(scene->ConeHitsObject(2, frame, 0.2, 0.2, 1, 0, 0, -1, 30), 0.0f) << frame;
  }
  // A part whose frame has fewer than three entries (a truncated object).
  scene->TruncateObject(2);
  EXPECT_FALSE(SceneSphereHitsObject(2, 0, 1000, 0, 0, 0));
  EXPECT_FALSE(SceneSphereHitsObject(7, 0, 1000, 0, 0, 0));  // no parts at all
}

TEST_F(Collision, IdsOutsideTheTableReportError7) {
  for (int32_t id : {-1, 4096}) {
    Engine().lastErrorCode = 0;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SceneSphereHitsObject(id, 0, 1, 0, 0, 0));
    EXPECT_FALSE(SceneBoxHitsObject(id, 0, 0, 0, 0, 1, 1, 1));
    EXPECT_EQ(SceneRayHitsObject(id, 0, 0, 0, 0, 0, 0, 1), 0.0);
    EXPECT_EQ(scene->ConeHitsObject(id, 0, 0, 0, 0, 0, 0, 1, 10), 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error: 7\nerror: 7\nerror: 7\nerror: 7\n");
    EXPECT_EQ(Engine().lastErrorCode, 7);
  }
}

TEST_F(Collision, ShapesAreTakenIntoThePartsSpace) {
  // Triangles around the origin in the plane z = 0.
  PutTrianglePart(*scene, 1, {{{-1, -1, 0, 1, -1, 0, 0, 1, 0}}});
  SceneSetTranslation(10, 0, 0);
  EXPECT_TRUE(SceneSphereHitsObject(1, 0, 1, 10, 0, 0.5));
  EXPECT_FALSE(SceneSphereHitsObject(1, 0, 1, 0, 0, 0.5));
  EXPECT_FLOAT_EQ(SceneRayHitsObject(1, 0, 10, 0, 4, 0, 0, -1), 4.0f);
  // Turned about y by 90 degrees the triangle stands in the plane x = 10.
  SceneSetTranslation(10, 0, 0);  // a new start: the level was combined with the translation already
  SceneRotate(90, 0, 1, 0);
  EXPECT_NEAR(SceneRayHitsObject(1, 0, 14, 0, 0, -1, 0, 0), 4.0, 1e-5);
  EXPECT_TRUE(SceneBoxHitsObject(1, 0, 10.5, 0, 0, 1, 1, 1));
  EXPECT_FALSE(SceneBoxHitsObject(1, 0, 11.5, 0, 0, 1, 1, 1));

  // A uniform scale of 2 is not undone: the inverse is the transposed
  // block, so the query point (4, 0, 0) lands at (8, 0, 0) in the part.
  ScenePopMatrix();
  PutTrianglePart(*scene, 2, {{{8, -1, -1, 8, 1, -1, 8, 0, 1}}});
  SceneSetScale(2, 2, 2);
  EXPECT_TRUE(SceneSphereHitsObject(2, 0, 0.1, 4, 0, 0));
  EXPECT_FALSE(SceneSphereHitsObject(2, 0, 0.1, 8, 0, 0));
}

TEST_F(Collision, BoxesGoByTheCommandsSizes) {
  PutTrianglePart(*scene, 4, {{{1, -5, -5, 1, 5, -5, 1, 0, 5}}});
  // Sizes 2, 2, 2 at the origin reach the plane x = 1: touching is a hit.
  EXPECT_TRUE(SceneBoxHitsObject(4, 0, 0, 0, 0, 2, 2, 2));
  EXPECT_EQ(SceneGetHitFace(), 0);
  EXPECT_FALSE(SceneBoxHitsObject(4, 0, -0.001, 0, 0, 2, 2, 2));
  // The sizes go to x, y and z in that order (the y half axis is passed last).
  PutTrianglePart(*scene, 6, {{{-5, 3, -5, 5, 3, -5, 0, 3, 5}}});
  EXPECT_TRUE(SceneBoxHitsObject(6, 0, 0, 0, 0, 1, 6, 1));
  EXPECT_FALSE(SceneBoxHitsObject(6, 0, 0, 0, 0, 6, 1, 6));
}

TEST_F(Collision, TheBoxBoundingTestAddsSquaredLengths) {
  // A triangle whose bounding sphere has radius 1.5 around the origin, with
  // a corner at (1.5, 0, 0); cubes of size 2 (corner vector of length
  // sqrt 3) on the x axis. The bounding test passes while 1.5^2 + 3 = 5.25
  // is not below the squared distance, so for centres up to about 2.29,
  // while the cube's face reaches the corner up to a centre of 2.5.
  PutTrianglePart(*scene, 8, {{{1.5f, 0, 0, -0.75f, 1.299038f, 0, -0.75f, -1.299038f, 0}}});
  ASSERT_NEAR(scene->objects[8].parts[0].frames[0].radius, 1.5f, 1e-4);
  EXPECT_TRUE(SceneBoxHitsObject(8, 0, 2.2, 0, 0, 2, 2, 2));
  // At 2.4 the cube holds the corner, as the triangle test alone says, yet
  // the query reports a miss: (1.5 + 1.73)^2 would have let it through.
  const float c[3] = {2.4f, 0, 0}, a[3] = {1, 0, 0}, b[3] = {0, 0, 1}, h[3] = {0, 1, 0};
  const float* corners = &scene->objects[8].parts[0].frames[0].triangles[0].x;
  const float p0[3] = {corners[0], corners[1], corners[2]};
  const float p1[3] = {-0.75f, 1.299038f, 0}, p2[3] = {-0.75f, -1.299038f, 0};
  EXPECT_TRUE(GeomBoxHitsTriangle(c, a, b, h, p0, p1, p2));
  EXPECT_FALSE(SceneBoxHitsObject(8, 0, 2.4, 0, 0, 2, 2, 2));
}

TEST_F(Collision, ConesFindTrianglesAheadOfTheApex) {
  PutTrianglePart(*scene, 3, Row());
  EXPECT_EQ(scene->ConeHitsObject(3, 0, 2.3, 0.3, 5, 0, 0, -1, 5), 1.0f);    // straight down onto a face
  EXPECT_EQ(scene->ConeHitsObject(3, 0, 2.3, 0.3, 5, 0, 0, 1, 5), 0.0f);     // pointing away
  EXPECT_EQ(scene->ConeHitsObject(3, 0, 2.3, 3.3, 5, 0, 0, -1, 5), 0.0f);    // beside, narrow
  EXPECT_EQ(scene->ConeHitsObject(3, 0, 2.3, 3.3, 5, 0, 0, -1, 40), 1.0f);   // beside, wide
  EXPECT_EQ(scene->ConeHitsObject(3, 0, 2.3, 0.3, -1, 0, 0, 1, 5), 1.0f);    // from below
  // The cone leaves the hit face alone.
  LastHitVertex() = 6;
  scene->ConeHitsObject(3, 0, 2.3, 0.3, 5, 0, 0, -1, 5);
  EXPECT_EQ(SceneGetHitFace(), 2);
}

TEST_F(Collision, SpheresAgainstABoxAroundTheTransformsOrigin) {
  EXPECT_TRUE(SceneSphereHitsBox(2, 0, 0, 1, 2, 2, 2));
  EXPECT_FALSE(SceneSphereHitsBox(2.01, 0, 0, 1, 2, 2, 2));
  SceneSetTranslation(10, 0, 0);
  EXPECT_TRUE(SceneSphereHitsBox(12, 0, 0, 1, 2, 2, 2));
  EXPECT_FALSE(SceneSphereHitsBox(2, 0, 0, 1, 2, 2, 2));
  EXPECT_EQ(LastHitVertex(), -1);
}

}  // namespace
