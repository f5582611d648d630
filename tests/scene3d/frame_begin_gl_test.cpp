// Starting a 3D frame under Xvfb: projection and viewport in the window,
// under an orientation and inside an off-screen screen, the default 3D
// state, and a whole frame's camera and transforms read back.
#include <gtest/gtest.h>

#include <cmath>

#include "gl_scene_fixture.h"
#include "graphics2d/sprites/texel_mapping.h"
#include "graphics2d/commands/view_commands.h"
#include "scene3d/geometry/matrix4.h"
#include "scene3d/commands/scene_camera_commands.h"
#include "scene3d/commands/scene_frame_commands.h"
#include "scene3d/commands/scene_transform_commands.h"
#include "scene3d/geometry/view_math.h"

namespace {

using FrameBegin = GlSceneTest;

void ExpectViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
  int32_t v[4] = {-1, -1, -1, -1};
  glGetIntegerv(GL_VIEWPORT, v);
  EXPECT_EQ(v[0], x);
  EXPECT_EQ(v[1], y);
  EXPECT_EQ(v[2], w);
  EXPECT_EQ(v[3], h);
}

TEST_F(FrameBegin, PerspectiveFrameInTheWindow) {
  r->clearDepthOnce = 0;
  scene->SetCameraUp(1, 0, 0);
  scene->shadowsOn = 1;
  scene->texOffsetU = 0.5f;
  SceneSetTranslation(4, 5, 6);
  scene->Begin(1, 100, 60);

  EXPECT_EQ(r->clearDepthOnce, 1);
  EXPECT_EQ(scene->tanFov, static_cast<float>(std::tan(static_cast<double>(65.0f * 0.017453292f))));
  EXPECT_EQ(scene->near, 1.0f);
  EXPECT_EQ(scene->far, 100.0f);
  EXPECT_EQ(scene->up[0], 0.0f);
  EXPECT_EQ(scene->up[1], 1.0f);
  EXPECT_EQ(scene->target[2], -1.0f);
  EXPECT_EQ(scene->shadowsOn, 0);
  EXPECT_EQ(scene->texOffsetU, 0.0f);
  EXPECT_EQ(scene->cullMode, 0);

  const float half = SceneTangentPolynomial(60.0f * 3.1415927f / 360.0f);
  EXPECT_NEAR(half, std::tan(3.1415927f / 6.0f), 1e-5f);
  const float aspect = 800.0f / 480.0f;
  float want[16];
  SceneFrustumMatrix(-half * aspect, half * aspect, -half, half, 1, 100, want);
  ExpectMatrix(scene->projection, want);
  float gl[16];
  GlMatrix(GL_PROJECTION_MATRIX, gl);
  ExpectMatrix(gl, want);
  float identity[16];
  MatIdentity(identity);
  ExpectMatrix(scene->view, identity);
  GlMatrix(GL_MODELVIEW_MATRIX, gl);
  ExpectMatrix(gl, identity);
  EXPECT_EQ(scene->level, 0);
  ExpectMatrix(scene->levels[0].combined, identity);

  ExpectViewport(0, 0, 800, 480);

  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_TRUE(glIsEnabled(GL_DITHER));
  GLint value = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LESS);
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_SMOOTH);
  glGetIntegerv(GL_FRONT_FACE, &value);
  EXPECT_EQ(value, GL_CCW);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // The frustum is that of the camera at the origin looking down -z.
  EXPECT_TRUE(scene->SphereInFrustum(0, 0, -50, 0.5f));
  EXPECT_FALSE(scene->SphereInFrustum(0, 0, 5, 0.5f));
  EXPECT_FALSE(scene->SphereInFrustum(0, 0, -101, 0.5f));
}

TEST_F(FrameBegin, OrthographicFrameForAFieldOfViewAtOrBelowZero) {
  scene->Begin(2, 50, -60);
  const float half = SceneTangentPolynomial(60.0f * 3.1415927f / 360.0f) * 2.0f * 100.0f;
  const float aspect = 800.0f / 480.0f;
  EXPECT_NEAR(scene->projection[0], 2.0f / (2.0f * half * aspect), 1e-7f);
  EXPECT_NEAR(scene->projection[5], 1.0f / half, 1e-7f);
  EXPECT_NEAR(scene->projection[10], -2.0f / 48.0f, 1e-7f);
  EXPECT_NEAR(scene->projection[14], -52.0f / 48.0f, 1e-6f);
  EXPECT_EQ(scene->projection[15], 1.0f);
  EXPECT_EQ(scene->projection[11], 0.0f);
  EXPECT_EQ(scene->tanFov, SceneOrthoFovTangent());
  EXPECT_NEAR(scene->tanFov, 57.29f, 0.01f);
}

TEST_F(FrameBegin, OrientationTwoTurnsTheProjectionHalfWayRound) {
  GfxSetOrientation(2);
  scene->Begin(1, 100, 45);
  ExpectViewport(0, 0, 800, 480);
  float gl[16];
  GlMatrix(GL_PROJECTION_MATRIX, gl);
  // The turn negates the first two rows of the stored projection.
  float want[16];
  MatCopy(want, scene->projection);
  for (int c = 0; c < 4; ++c) {
    want[c * 4] = -want[c * 4];
    want[c * 4 + 1] = -want[c * 4 + 1];
  }
  ExpectMatrix(gl, want);
  EXPECT_GT(scene->projection[0], 0.0f);
}

TEST_F(FrameBegin, InsideAScreenTheViewportCountsFromTheScreensBottom) {
  GfxSetOrientation(1);  // screens are drawn unturned
  ASSERT_EQ(ScreenCreate(5, 300, 200, 100), 1);
  ScreenUse(5);
  GfxSetViewport(10, 20, 50, 40);
  scene->Begin(1, 10, 90);
  ExpectViewport(10, 100 - 40 - 20, 50, 40);
  float gl[16];
  GlMatrix(GL_PROJECTION_MATRIX, gl);
  ExpectMatrix(gl, scene->projection);
  // The aspect is that of the viewport inside the screen.
  EXPECT_NEAR(scene->projection[5] / scene->projection[0], 50.0f / 40.0f, 1e-5f);
  ScreenUse(-1);
}

TEST_F(FrameBegin, AFrameWithCameraAndTransformsReadsBack) {
  SceneBegin(1, 100, 60);
  SceneSetCamera(0, 0, 10, 0, 0, 0);
  float gl[16];
  GlMatrix(GL_MODELVIEW_MATRIX, gl);
  ExpectMatrix(gl, scene->view);

  DynArray<double> view;
  SceneGetViewMatrix(view);
  const double wantView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(view.data[i], wantView[i], 1e-6) << i;

  SceneSetTranslation(1, 2, 3);
  SceneRotate(90, 0, 0, 1);
  DynArray<double> model;
  SceneGetModelMatrix(model);
  const double wantModel[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(model.data[i], wantModel[i], 1e-6) << i;

  // The origin 10 in front of the camera lies in the middle of the window;
  // the depth is that of distance 10 between near 1 and far 100.
  double sx = 0, sy = 0, depth = 0;
  SceneProjectToScreen(0, 0, 0, sx, sy, depth);
  EXPECT_NEAR(sx, 400, 1e-3);
  EXPECT_NEAR(sy, 240, 1e-3);
  EXPECT_NEAR(depth, 0.5 * 101.0 / 99.0 - 100.0 / 99.0 / 10.0 + 0.5, 1e-5);
  // A point at the top edge of the view at that distance.
  const double top = std::tan(3.1415927 / 6.0) * 10.0;
  SceneProjectToScreen(0, top, 0, sx, sy, depth);
  EXPECT_NEAR(sy, 0, 1e-2);

  // The model matrix goes onto GL's on top of the view.
  scene->ApplyModelMatrix();
  GlMatrix(GL_MODELVIEW_MATRIX, gl);
  float want[16], modelF[16];
  for (int i = 0; i < 16; ++i) modelF[i] = static_cast<float>(wantModel[i]);
  MatMultiply(want, scene->view, modelF);
  ExpectMatrix(gl, want);

  // The camera restarts the stack; a new frame puts the up vector back.
  SceneSetCameraUp(1, 0, 0);
  SceneSetCamera(0, 0, 10, 0, 0, 0);
  EXPECT_EQ(scene->level, 0);
  EXPECT_NEAR(scene->view[4], -1.0f, 1e-6f);  // the view's x row is the world's -y
  SceneBegin(1, 100, 60);
  EXPECT_EQ(scene->up[1], 1.0f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameBegin, CullingAndDepthSwitches) {
  SceneBegin(1, 100, 60);
  struct Case {
    int32_t mode;
    int8_t stored;
    bool culling;
    GLint front;
  } cases[] = {{-7, -1, true, GL_CCW}, {3, 1, true, GL_CW}, {0, 0, false, GL_CW}};
  for (const Case& c : cases) {
    SceneSetCulling(c.mode);
    EXPECT_EQ(scene->cullMode, c.stored);
    EXPECT_EQ(SceneCommands().spriteCullMode, c.stored);
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, c.culling) << c.mode;
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, c.front) << c.mode;
  }
  // Another mode is stored only.
  scene->SetCullMode(5);
  EXPECT_EQ(scene->cullMode, 5);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

  SceneSetDepthTest(0);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  glDepthFunc(GL_ALWAYS);
  SceneSetDepthTest(1);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint func = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &func);
  EXPECT_EQ(func, GL_LESS);
}

TEST_F(FrameBegin, SpriteDrawsSeeTheMatricesA3DCommandLeaves) {
  // A 16 x 16 sprite in a 16 x 16 texture at (10, 10), in fan order.
  const float quad[16] = {26, 10, 1, 1, 10, 10, 0, 1, 10, 26, 0, 0, 26, 26, 1, 0};
  EXPECT_EQ(QuadTexelMapping(quad, 16, 16), TexelMapping::kOneToOne);
  SceneSetCamera(0, 0, -10, 0, 0, 0);
  EXPECT_EQ(QuadTexelMapping(quad, 16, 16), TexelMapping::kAny);
  r->Init2DState();
  EXPECT_EQ(QuadTexelMapping(quad, 16, 16), TexelMapping::kOneToOne);
  scene->shadowsOn = 1;
  scene->shadowMode = 3;
  scene->SetShadowPass(1);
  glMatrixMode(GL_MODELVIEW);
  glScalef(2, 2, 1);
  scene->SetShadowPass(0);  // draws its darkening in the 2D view, then puts the scaled matrices back
  EXPECT_EQ(QuadTexelMapping(quad, 16, 16), TexelMapping::kAny);
}

}  // namespace
