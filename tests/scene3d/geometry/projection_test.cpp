// Projecting points between the world and the screen through the scene's
// projection and view, without a GL context.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/scene3d/pure_scene_fixture.h"
#include "scene3d/geometry/geom_projection.h"
#include "scene3d/geometry/matrix4.h"
#include "scene3d/commands/scene_camera_commands.h"
#include "scene3d/geometry/view_math.h"

namespace {

class Projection : public PureSceneTest {
 protected:
  void SetUp() override {
    PureSceneTest::SetUp();
    renderer->windowWidth = 800;
    renderer->windowHeight = 480;
    SetViewport(0, 0, 800, 480);
    // A 90-degree vertical field of view from near 1 to far 100, as a frame
    // start builds it for this viewport; the camera at the origin looks down -z.
    const float aspect = 800.0f / 480.0f;
    SceneFrustumMatrix(-aspect, aspect, -1, 1, 1, 100, scene->projection);
    MatIdentity(scene->view);
  }
  void SetViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
    renderer->viewport[0] = x;
    renderer->viewport[1] = y;
    renderer->viewport[2] = w;
    renderer->viewport[3] = h;
  }
};

TEST_F(Projection, WorldPointsToTheScreen) {
  struct Case {
    double x, y, z;
    double sx, sy, depth;
  };
  // The depth of a point at distance d: (f + n) / (f - n) / 2 - f n / (f - n) / d + 1/2.
  auto depth = [](double d) { return 0.5 * (101.0 / 99.0) - 100.0 / 99.0 / d + 0.5; };
  const double right = 800.0 / 480.0 * 10.0;
  const Case table[] = {
      {0, 0, -10, 400, 240, depth(10)},
      {right, 0, -10, 800, 240, depth(10)},
      {0, 10, -10, 400, 0, depth(10)},
      {-right / 2, -5, -10, 200, 360, depth(10)},
      {0, 0, -1, 400, 240, 0.0},
      {0, 0, -100, 400, 240, 1.0},
  };
  for (const Case& c : table) {
    double sx = -1, sy = -1, d = -1;
    SceneProjectToScreen(c.x, c.y, c.z, sx, sy, d);
    EXPECT_NEAR(sx, c.sx, 1e-3) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(sy, c.sy, 1e-3) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(d, c.depth, 1e-5) << c.x << " " << c.y << " " << c.z;
  }
}

TEST_F(Projection, APointInTheCameraPlaneLeavesTheOutputs) {
  double sx = 7, sy = 8, d = 9;
  SceneProjectToScreen(1, 1, 0, sx, sy, d);
  EXPECT_EQ(sx, 7);
  EXPECT_EQ(sy, 8);
  EXPECT_EQ(d, 9);
}

TEST_F(Projection, AViewportInsideTheWindowCountsRowsFromItsTop) {
  // The row is the viewport height less the row counted from the bottom and the viewport's y.
  SetViewport(100, 50, 400, 200);
  double sx = 0, sy = 0, d = 0;
  SceneProjectToScreen(0, 0, -10, sx, sy, d);
  EXPECT_NEAR(sx, 300, 1e-3);
  EXPECT_NEAR(sy, 50, 1e-3);
}

TEST_F(Projection, ScreenPointsBackToTheWorld) {
  // The way back counts a row from the top as (479 - row) from the bottom,
  // one row apart from the way there.
  for (double z : {-2.0, -10.0, -50.0}) {
    double sx = 0, sy = 0, d = 0;
    SceneProjectToScreen(3, -2, z, sx, sy, d);
    double x = 0, y = 0, w = 0;
    SceneScreenToWorld(sx, sy - 1, d, x, y, w);
    EXPECT_NEAR(x, 3, 1e-3 * -z) << z;
    EXPECT_NEAR(y, -2, 1e-3 * -z) << z;
    EXPECT_NEAR(w, z, 1e-3 * -z * -z) << z;
  }
  // A singular projection is replaced by the identity: window to device coordinates.
  for (float& v : scene->projection) v = 0.0f;
  double x = 0, y = 0, z = 0;
  SceneScreenToWorld(600, 479 - 360, 0.75, x, y, z);
  EXPECT_NEAR(x, 0.5, 1e-6);
  EXPECT_NEAR(y, 0.5, 1e-6);
  EXPECT_NEAR(z, 0.5, 1e-6);
}

}  // namespace
