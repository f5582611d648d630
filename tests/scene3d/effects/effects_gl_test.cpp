// The scene's effects under Xvfb: stencil shadow volumes on a floor, cel
// bands with their outline, and a bump-mapped quad lit per pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics2d/images/image_buffer.h"
#include "scene3d/commands/scene_draw_commands.h"
#include "scene3d/commands/scene_light_commands.h"
#include "scene3d/commands/scene_transform_commands.h"
#include "tests/scene3d/scene_draw_fixture.h"

namespace {

constexpr int32_t kLightOff = 0;

// The cube [-1, 1]^3 moved to (cx, cy, cz), one strip of four corners per
// face; clockwise seen from outside (the library's front, by its normals),
// or counter-clockwise when reversed.
void BuildCube(int32_t id, double cx, double cy, double cz, int32_t colour, bool reversed) {
  // Each face: a corner, then the corners along its two edges, then the
  // opposite corner; as a strip (a, b, c), (c, b, d).
  const int faces[6][4][3] = {
      {{-1, -1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, 1}},      {{1, -1, -1}, {1, 1, -1}, {-1, -1, -1}, {-1, 1, -1}},
      {{1, -1, 1}, {1, 1, 1}, {1, -1, -1}, {1, 1, -1}},      {{-1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}, {-1, 1, 1}},
      {{-1, 1, 1}, {-1, 1, -1}, {1, 1, 1}, {1, 1, -1}},      {{-1, -1, -1}, {-1, -1, 1}, {1, -1, -1}, {1, -1, 1}},
  };
  testing::internal::CaptureStdout();
  SceneBeginObject(id);
  for (int f = 0; f < 6; ++f) {
    if (f > 0) SceneNewStrip();
    for (int i = 0; i < 4; ++i) {
      const int* c = faces[f][reversed ? (i < 2 ? 1 - i : 5 - i) : i];
      SceneAddVertex(cx + c[0], cy + c[1], cz + c[2], 0, 0, colour);
    }
  }
  SceneEndObject();
  testing::internal::GetCapturedStdout();
}

// A horizontal square of side 2 * half at height y, seen from above with
// the library's front (clockwise from above).
void BuildFloor(int32_t id, double y, double half, int32_t colour) {
  testing::internal::CaptureStdout();
  SceneBeginObject(id);
  const double xs[4] = {-half, -half, half, half}, zs[4] = {half, -half, half, -half};
  for (int i = 0; i < 4; ++i) SceneAddVertex(xs[i], y, zs[i], 0, 0, colour);
  SceneEndObject();
  testing::internal::GetCapturedStdout();
}

class Effects : public SceneDrawTest {
 protected:
  void TearDown() override {
    // No scene when SetUp stopped early (no display).
    if (scene) scene->SetShadowPass(0);
    SceneDrawTest::TearDown();
  }
};

// The floor's brightness at a point, as the red channel.
uint32_t Red(uint32_t pixel) { return pixel & 0xFF; }

TEST_F(Effects, ShadowVolumesDarkenTheFloorUnderACube) {
  struct Case {
    int32_t culling;
    bool reversed;
    bool shadow;
  };
  // The volumes are closed for clockwise front faces (culling 1), whichever
  // way the model turns; with counter-clockwise front faces, and with no
  // culling (which keeps the frame's counter-clockwise front), every volume
  // is drawn inside out and leaves no mark.
  const Case cases[] = {{1, false, true}, {1, true, true}, {-1, false, false}, {-1, true, false},
                        {0, false, false}};
  for (const Case& c : cases) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SceneBegin(1, 100, 60);
    SceneSetCamera(0, 6, 10, 0, 0, 0);
    BuildFloor(1, -1, 5, 0xFFFFFF);
    BuildCube(2, 0, 1, 0, 0x00FF00, c.reversed);
    SceneSetCulling(0);
    SceneDrawObjectFrame(1, 0);
    SceneSetCulling(c.culling);
    SceneDrawObjectFrame(2, 0);
    SceneSetLight(-3, 0x000000, 0, 10, 0, 0, 0, 0, 1);  // starts the shadow pass
    ASSERT_EQ(scene->shadowPass, 1);
    SceneDrawObjectFrame(2, 0);
    SceneLeave3D();  // ends it: the stenciled pixels are darkened
    const uint32_t under = Red(PixelAt(0, -1, 1.25)), beside = Red(PixelAt(3, -1, 2));
    EXPECT_EQ(beside, 255u) << c.culling << " " << c.reversed;
    if (c.shadow) {
      EXPECT_NEAR(under, 128, 2) << c.culling << " " << c.reversed;
    } else {
      EXPECT_EQ(under, 255u) << c.culling << " " << c.reversed;
    }
    // The cube itself is not darkened on its lit top.
    EXPECT_EQ(PixelAt(0, 2, 0) & 0xFFFFFF, 0x00FF00u) << c.culling << " " << c.reversed;
    SceneSetLight(-3, 0, 0, 0, 0, 0, 0, 0, kLightOff);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Effects, AnOpenQuadCastsOnlyWithClockwiseFrontFacesTowardsTheLight) {
  for (bool reversed : {false, true}) {
    for (int32_t culling : {1, -1}) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      SceneBegin(1, 100, 60);
      SceneSetCamera(0, 6, 10, 0, 0, 0);
      BuildFloor(1, -1, 5, 0xFFFFFF);
      SceneSetCulling(0);
      SceneDrawObjectFrame(1, 0);
      // A roof of side 2 at height 1: clockwise seen from the light above,
      // or counter-clockwise.
      testing::internal::CaptureStdout();
      SceneBeginObject(2);
      const double xs[4] = {-1, -1, 1, 1}, zs[4] = {1, -1, 1, -1};
      for (int i = 0; i < 4; ++i) SceneAddVertex(reversed ? zs[i] : xs[i], 1, reversed ? xs[i] : zs[i], 0, 0, 0xFF);
      SceneEndObject();
      testing::internal::GetCapturedStdout();
      SceneSetCulling(culling);
      SceneSetLight(-3, 0x000000, 0, 10, 0, 0, 0, 0, 1);
      SceneDrawObjectFrame(2, 0);
      SceneLeave3D();
      const bool shadow = !reversed && culling == 1;
      EXPECT_EQ(Red(PixelAt(0, -1, 0.5)) < 200, shadow) << reversed << " " << culling;
      SceneSetLight(-3, 0, 0, 0, 0, 0, 0, 0, kLightOff);
    }
  }
}

TEST_F(Effects, CelShadingDrawsBandsAndAnOutline) {
  glClearColor(0, 0, 1, 1);  // blue, so that the black outline shows
  glClear(GL_COLOR_BUFFER_BIT);
  SceneBegin(1, 100, 60);
  SceneSetCamera(0, 0, 10, 0, 0, 0);
  BuildCube(1, 0, 0, 0, 0x0000FF, false);
  SceneSetCulling(1);
  // From the right: the front face runs from the brightest step on its right
  // to the darkest on its left (the shade follows each corner's direction
  // from the part's origin).
  SceneSetLight(-2, 0, 100, 0, 30, 0, 0, 0, 1);
  SceneDrawObjectFrame(1, 0);
  ASSERT_NE(scene->objects[1].parts[0].shadeTexture, 0u);
  EXPECT_FLOAT_EQ(scene->objects[1].parts[0].shadeRowHeight, 0.5f);  // the strip marker and red

  // Across the front face the shade runs from 0.05 on the left to about
  // 0.7 on the right: the default steps 160, 207 and 255 show as bands (the
  // darkest, 100, holds only below 0.0625), red scaled by them.
  const int32_t y = Screen(0, 0, 1).y;
  const int32_t left = Screen(-1, 0, 1).x, right = Screen(1, 0, 1).x;
  bool seen[3] = {};
  const uint32_t steps[3] = {160, 207, 255};
  for (int32_t x = left + 2; x <= right - 2; ++x) {
    const uint32_t p = WindowPixel(x, y);
    EXPECT_EQ(p & 0xFFFF00, 0u) << x;  // no green, no blue
    for (int k = 0; k < 3; ++k) {
      if (std::abs(static_cast<int>(Red(p)) - static_cast<int>(steps[k])) <= 2) seen[k] = true;
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "bands " << seen[0] << seen[1] << seen[2];
  EXPECT_NEAR(Red(WindowPixel(right - 3, y)), 255, 2);
  EXPECT_NEAR(Red(WindowPixel(left + (right - left) / 4, y)), 160, 2);

  // A black rim just outside the cube's edges, the blue background beyond.
  auto blackWithin = [&](int32_t x0, int32_t dx) {
    for (int32_t k = 1; k <= 5; ++k) {
      if ((WindowPixel(x0 + k * dx, y) & 0xFFFFFF) == 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(blackWithin(right, 1));
  EXPECT_TRUE(blackWithin(left, -1));
  EXPECT_EQ(WindowPixel(right + 12, y), 0xFFFF0000u);

  // Lit from behind, every corner of the front face is shaded 0.05: the
  // darkest band.
  glClear(GL_COLOR_BUFFER_BIT);
  SceneBegin(1, 100, 60);
  SceneSetCamera(0, 0, 10, 0, 0, 0);
  SceneSetCulling(1);
  SceneSetLight(-2, 0, 0, 0, -100, 0, 0, 0, 1);
  SceneDrawObjectFrame(1, 0);
  EXPECT_NEAR(Red(PixelAt(0, 0, 1)), 100, 2);

  // Without culling there is no outline.
  glClear(GL_COLOR_BUFFER_BIT);
  SceneBegin(1, 100, 60);
  SceneSetCamera(0, 0, 10, 0, 0, 0);
  SceneSetCulling(0);
  SceneSetLight(-2, 0, 100, 0, 30, 0, 0, 0, 1);
  SceneDrawObjectFrame(1, 0);
  EXPECT_FALSE(blackWithin(right, 1));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Effects, ANewShadeRampRebuildsTheBands) {
  BuildCube(1, 0, 0, 0, 0x0000FF, false);
  SceneSetCulling(1);
  SceneSetLight(-2, 0, 100, 0, 30, 0, 0, 0, 1);
  SceneDrawObjectFrame(1, 0);
  const uint32_t before = scene->objects[1].parts[0].shadeTexture;
  ASSERT_NE(before, 0u);
  DynArray<double> flat;
  ArrayDimNum(flat, 1);
  flat.data[0] = 0.5;
  SceneSetShadeRamp(flat);
  EXPECT_EQ(scene->objects[1].parts[0].shadeTexture, 0u);
  StartFrame();
  SceneSetCulling(1);
  SceneSetLight(-2, 0, 100, 0, 30, 0, 0, 0, 1);
  SceneDrawObjectFrame(1, 0);
  EXPECT_NE(scene->objects[1].parts[0].shadeTexture, 0u);
  // One step of 127: the whole face is one band.
  const int32_t y = Screen(0, 0, 1).y;
  EXPECT_NEAR(Red(WindowPixel(Screen(-0.8, 0, 1).x, y)), 127, 2);
  EXPECT_NEAR(Red(WindowPixel(Screen(0.8, 0, 1).x, y)), 127, 2);
}

class Bump : public Effects {
 protected:
  static constexpr int32_t kSurface = 1, kFlat = 2, kLeaning = 3;
  void SetUp() override {
    Effects::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeSprite(kSurface, 16, 16, 0xFFFFFF);
    MakeSprite(kFlat, 16, 16, 0xFF8080);     // normals straight out of the surface
    MakeSprite(kLeaning, 16, 16, 0x8080FF);  // normals along +u
    BuildSquare(5, 0, 0, 0, 0xFFFFFF);       // u grows with x
  }
  // The quad's brightness with the normal map given and the light at p.
  uint32_t Lit(int32_t normalMap, double px, double py, double pz) {
    StartFrame();
    SceneSetCulling(1);
    SceneSetTextures(kSurface, normalMap);  // the second lies on unit 0
    SceneSetLight(-1, 0, px, py, pz, 0, 0, 0, 1);
    SceneDrawObjectFrame(5, 0);
    SceneSetLight(-1, 0, 0, 0, 0, 0, 0, 0, kLightOff);
    return Red(PixelAt(0, 0, 0));
  }
};

TEST_F(Bump, TheNormalMapIsLitPerPixel) {
  // A flat map is bright lit from the front, dark lit along the surface.
  EXPECT_GE(Lit(kFlat, 0, 0, 100), 250u);
  EXPECT_LE(Lit(kFlat, 100, 0, 0.01), 10u);
  // A map leaning towards +x is bright lit from +x, dark from the front and
  // from -x.
  EXPECT_GE(Lit(kLeaning, 100, 0, 0.01), 250u);
  EXPECT_LE(Lit(kLeaning, 0, 0, 100), 10u);
  EXPECT_LE(Lit(kLeaning, -100, 0, 0.01), 10u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
