// The stencil shadow pass under Xvfb: starting it switches colour and depth
// writes off for the stencil; ending it darkens exactly the stenciled pixels
// with the shadow colour at half strength and restores the 3D state.
#include <gtest/gtest.h>

#include "tests/scene3d/gl_scene_fixture.h"
#include "scene3d/commands/scene_frame_commands.h"

namespace {

using ShadowPass = GlSceneTest;

GLboolean Enabled(GLenum what) { return glIsEnabled(what); }

// Marks the stencil of the rectangle (x, y from the top, w x h) of the
// drawing target the way a shadow volume does while the pass is on.
void StencilRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t targetW = 800, int32_t targetH = 480) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, targetW, targetH, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBegin(GL_QUADS);
  glVertex2i(x, y);
  glVertex2i(x + w, y);
  glVertex2i(x + w, y + h);
  glVertex2i(x, y + h);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

TEST_F(ShadowPass, StartingAndEndingThePass) {
  SceneBegin(1, 100, 60);
  glClearColor(1, 1, 1, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  scene->shadowColour = 0x0000FF;  // red
  SceneSetCulling(1);

  scene->SetShadowPass(1);
  EXPECT_EQ(scene->shadowPass, 1);
  GLboolean mask[4] = {1, 1, 1, 1};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  EXPECT_FALSE(mask[0] || mask[1] || mask[2] || mask[3]);
  GLboolean depthMask = 1;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_FALSE(depthMask);
  EXPECT_TRUE(Enabled(GL_STENCIL_TEST));
  GLint value = 0;
  glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &value);
  EXPECT_EQ(value, GL_INVERT);
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_FLAT);
  // Starting a running pass changes nothing.
  glShadeModel(GL_SMOOTH);
  scene->SetShadowPass(1);
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_SMOOTH);

  StencilRect(100, 100, 50, 40);
  StencilRect(120, 100, 10, 40);  // inverted twice: no shadow there

  SceneClearDepth();  // ends the pass
  EXPECT_EQ(scene->shadowPass, 0);
  const uint32_t shadowed = WindowPixel(110, 110);
  EXPECT_EQ(shadowed & 0xFF, 0xFFu);                  // red stays full
  EXPECT_NEAR((shadowed >> 8) & 0xFF, 0x80, 1);       // green and blue halved
  EXPECT_NEAR((shadowed >> 16) & 0xFF, 0x80, 1);
  EXPECT_EQ(WindowPixel(125, 110), 0xFFFFFFFFu);
  EXPECT_EQ(WindowPixel(99, 110), 0xFFFFFFFFu);
  EXPECT_EQ(WindowPixel(150, 110), 0xFFFFFFFFu);

  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_TRUE(depthMask);
  EXPECT_FALSE(Enabled(GL_STENCIL_TEST));
  EXPECT_FALSE(Enabled(GL_BLEND));
  EXPECT_TRUE(Enabled(GL_DEPTH_TEST));
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LESS);
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_SMOOTH);
  // The culling mode in force comes back.
  EXPECT_TRUE(Enabled(GL_CULL_FACE));
  glGetIntegerv(GL_FRONT_FACE, &value);
  EXPECT_EQ(value, GL_CW);
  EXPECT_EQ(r->globalAlpha, 1.0f);
  GLint stencil = -1;
  glReadPixels(110, 480 - 1 - 110, 1, 1, GL_STENCIL_INDEX, GL_INT, &stencil);
  EXPECT_EQ(stencil, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShadowPass, EndingAPassThatIsOffDoesNothing) {
  SceneBegin(1, 100, 60);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);  // left as it is: the pass is not running
  scene->SetShadowPass(0);
  EXPECT_TRUE(Enabled(GL_STENCIL_TEST));
  EXPECT_EQ(WindowPixel(10, 10), 0xFFFF0000u);
  glDisable(GL_STENCIL_TEST);
}

TEST_F(ShadowPass, LeavingThe3DFrameEndsThePassAndRestores2D) {
  SceneBegin(1, 100, 60);
  scene->SetShadowPass(1);
  SceneLeave3D();
  EXPECT_EQ(scene->shadowPass, 0);
  EXPECT_FALSE(Enabled(GL_DEPTH_TEST));
  EXPECT_FALSE(Enabled(GL_CULL_FACE));
  EXPECT_TRUE(Enabled(GL_BLEND));
  float m[16];
  glGetFloatv(GL_PROJECTION_MATRIX, m);
  EXPECT_NEAR(m[0], 2.0f / 800.0f, 1e-7f);  // the 2D view's orthographic projection
}

// The pixel at (x, y) from the top of the bound screen of height h, as 0xAABBGGRR.
uint32_t ScreenPixel(int32_t x, int32_t y, int32_t h) {
  uint32_t c = 0;
  glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
  return c;
}

TEST_F(ShadowPass, ScreensHaveAStencilAndDarkenOnlyTheShadowedPixels) {
  ASSERT_EQ(r->CreateScreen(0, 40, 64, 64), 1);
  r->UseScreen(0);
  GLint bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  EXPECT_EQ(bits, 8);
  SceneBegin(1, 100, 60);
  glClearColor(1, 1, 1, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  scene->shadowColour = 0x000000;
  scene->SetShadowPass(1);
  StencilRect(8, 8, 16, 16, 64, 64);
  scene->SetShadowPass(0);
  EXPECT_NEAR(ScreenPixel(12, 12, 64) & 0xFF, 0x80, 1);
  EXPECT_EQ(ScreenPixel(40, 40, 64), 0xFFFFFFFFu);
  r->EndScreen();
}

TEST_F(ShadowPass, ATargetWithoutStencilIsNotDarkenedWhole) {
  ASSERT_EQ(r->CreateScreen(0, 40, 64, 64), 1);
  // The screen's framebuffer made again without depth or stencil, as on a
  // driver that offers neither.
  ASSERT_EQ(r->screens[0].Create(64, 64, r->sprites[40].texture, 0), 1);
  r->screens[0].sprite = 40;
  r->UseScreen(0);
  GLint bits = -1;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  ASSERT_EQ(bits, 0);
  SceneBegin(1, 100, 60);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  scene->shadowColour = 0x000000;
  scene->SetShadowPass(1);
  StencilRect(8, 8, 16, 16, 64, 64);
  scene->SetShadowPass(0);
  EXPECT_EQ(ScreenPixel(12, 12, 64), 0xFFFFFFFFu);
  EXPECT_EQ(ScreenPixel(40, 40, 64), 0xFFFFFFFFu);
  EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
  r->EndScreen();
}

}  // namespace
