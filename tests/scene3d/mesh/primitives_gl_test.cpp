// The axes marker, dots, lines, wire spheres and boxes, billboards and 3D
// text under Xvfb: where they land and the state they leave.
#include <gtest/gtest.h>

#include "runtime/engine_state.h"
#include "scene3d/commands/scene_draw_commands.h"
#include "scene3d/commands/scene_frame_commands.h"
#include "scene3d/commands/scene_light_commands.h"
#include "tests/scene3d/scene_draw_fixture.h"

namespace {

using Primitives = SceneDrawTest;

constexpr uint32_t kBlack = 0xFF000000u;

TEST_F(Primitives, TheAxesMarkerPointsAlongXAndY) {
  MakeSprite(10, 16, 16, 0xFFFFFF);
  SceneSetTextures(10, -1);  // the marker draws untextured and leaves texturing on
  SceneDrawAxes(0, 0, 0);
  const uint32_t x = PixelAt(5, 0, 0), y = PixelAt(0, 5, 0);
  EXPECT_GT(Channel(x, 0), 0x60u);
  EXPECT_LT(Channel(x, 1), 0x20u);
  EXPECT_GT(Channel(y, 1), 0x60u);
  EXPECT_LT(Channel(y, 0), 0x20u);
  EXPECT_EQ(PixelAt(3, 3, 0), kBlack);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

TEST_F(Primitives, DotsAndLinesClampTheirSizeAndLeaveLightingAsFound) {
  SceneDrawDot(-3, 0, 0, 1000, 0x00FF00);  // held to 512
  EXPECT_EQ(PixelAt(-3, 0, 0), 0xFF00FF00u);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  SceneSetLight(0, 0xFFFFFF, 0, 0, 0, 0, 0, -1, 180);
  SceneDrawDot(3, 2, 0, 0, 0xFF0000);  // size 0 draws with 1
  EXPECT_GT(Channel(PixelAt(3, 2, 0), 2), 0x40u);
  EXPECT_EQ(PixelAt(3.2, 2, 0), kBlack);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  SceneDrawLine(-4, -3, 0, 4, -3, 0, 4294967296.0 + 0x0000FF, 4);  // the low 32 bits: red
  const uint32_t line = PixelAt(0, -3, 0);
  EXPECT_NEAR(Channel(line, 0), 0xFF, 2);
  EXPECT_EQ(Channel(line, 1), 0u);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f);
  EXPECT_EQ(colour[2], 1.0f);
}

TEST_F(Primitives, AWireSphereRunsThroughTheIcosahedronsCorners) {
  const float centre[3] = {0, 0, 0};
  scene->DrawWireSphere(centre, 3, 0x0000FF, 5);
  const double X = 0.525731086730957, Z = 0.8506507873535156;
  const double corners[2][3] = {{0, Z, X}, {-Z, X, 0}};
  for (const auto& v : corners) {
    const uint32_t p = PixelAt(3 * v[0], 3 * v[1], 3 * v[2]);
    EXPECT_EQ(Channel(p, 0), 0xFFu);
    EXPECT_EQ(Channel(p, 1), 0u);
  }
  EXPECT_EQ(PixelAt(4, 0, 0), kBlack);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(Primitives, AWireBoxDrawsItsTwelveEdgesOnly) {
  const float centre[3] = {0, 0, 0}, a[3] = {2, 0, 0}, b[3] = {0, 1, 0}, d[3] = {0, 0, 0.5f};
  scene->DrawBox(centre, a, b, d, 0x00FF00, 3);
  EXPECT_EQ(PixelAt(0, 1, 0.5), 0xFF00FF00u);    // the top front edge
  EXPECT_EQ(PixelAt(-2, 0, 0.5), 0xFF00FF00u);   // the left front edge
  EXPECT_EQ(PixelAt(2, -1, -0.5), 0xFF00FF00u);  // a back corner
  EXPECT_EQ(PixelAt(0, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(0, 1.5, 0), kBlack);
}

TEST_F(Primitives, ABillboardIsHalfItsSpriteStandingOnItsPoint) {
  MakeSprite(30, 64, 32, 0xFF0000);
  SceneSetCulling(1);
  SceneDrawSprite(30, 0, 0, 0, 0.1);  // 3.2 units wide, 1.6 high
  EXPECT_EQ(PixelAt(0, 0.8, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(1.5, 1.5, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(-1.5, 0.1, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(1.7, 0.8, 0), kBlack);
  EXPECT_EQ(PixelAt(0, 1.7, 0), kBlack);
  EXPECT_EQ(PixelAt(0, -0.1, 0), kBlack);
  EXPECT_EQ(scene->cullMode, 1);  // the culling mode in force comes back
  glFrontFace(GL_CCW);
  SceneDrawSprite(-1, 0, 0, 0, 1);  // nothing, not even a culling change
  GLint front = 0;
  glGetIntegerv(GL_FRONT_FACE, &front);
  EXPECT_EQ(front, GL_CCW);
}

TEST_F(Primitives, TextInSpaceIsCentredOnItsPoint) {
  r->BuildBuiltinFont(0);  // 128 x 64: 128 glyphs, cells 8 pixels wide
  Engine().currentFont = 0;
  SceneDrawText(StrFromCStr("HELLO"), 1, 2, 3, 1, 0);
  ASSERT_EQ(r->batch.count, 20);
  EXPECT_FLOAT_EQ(r->batch.data[1].x, 1 - 20.0f);  // the first glyph's bottom left
  EXPECT_FLOAT_EQ(r->batch.data[1].y, 2.0f);
  EXPECT_FLOAT_EQ(r->batch.data[0].y, 2 + 8.0f);   // one cell high
  EXPECT_FLOAT_EQ(r->batch.data[19].x, 1 + 20.0f);
  EXPECT_FLOAT_EQ(r->batch.data[19].z, 3.0f);
  // Proportional: a byte above 127 takes the glyph of its value modulo 128,
  // for its width and its quad alike.
  SceneDrawText(StrFromCStr("A\xC1"), 0, 0, 0, 0.5, 1);
  ASSERT_EQ(r->batch.count, 8);
  EXPECT_FLOAT_EQ(r->batch.data[1].u, r->batch.data[5].u);
  EXPECT_FLOAT_EQ(r->batch.data[3].u, r->batch.data[7].u);
  EXPECT_FLOAT_EQ(r->batch.data[7].x - r->batch.data[5].x, r->batch.data[3].x - r->batch.data[1].x);
  EXPECT_FLOAT_EQ(r->batch.data[1].x, -r->batch.data[7].x);
}

TEST_F(Primitives, ScreenTextStandsAboveTheProjectedPoint) {
  r->BuildBuiltinFont(0);
  Engine().currentFont = 0;
  SceneDrawText(StrFromCStr("AB"), 0, 0, 0, 0, 0);
  ASSERT_EQ(r->batch.count, 8);
  // Centred on (400, 240): half of two cells to the left, a glyph's height above.
  EXPECT_FLOAT_EQ(r->batch.data[1].x, 400 - 8.0f);
  EXPECT_FLOAT_EQ(r->batch.data[1].y, 240 - 8.0f);
  // A point in the camera's own plane projects nowhere: nothing is drawn,
  // culling and lighting are left as they were.
  SceneSetCulling(-1);
  SceneSetLight(0, 0xFFFFFF, 0, 0, 0, 0, 0, -1, 180);
  r->batch.count = 0;
  SceneDrawText(StrFromCStr("AB"), 5, 0, 10, 0, 0);
  EXPECT_EQ(r->batch.count, 0);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

}  // namespace
