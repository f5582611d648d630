// The view commands' arithmetic (virtual resolution, the viewport round trip,
// orientation) and the sprite and font commands by their effects.
#include <gtest/gtest.h>

#include "tests/graphics2d/gl_renderer_fixture.h"
#include "graphics2d/commands/draw_commands.h"
#include "graphics2d/commands/renderer_commands.h"
#include "graphics2d/sprites/sprite_commands.h"
#include "graphics2d/commands/view_commands.h"
#include "values/arrays/dyn_array.h"

namespace {

class CommandLayer : public GlRendererTest {
 protected:
  void TearDown() override {
    GfxSetVirtualResolution(0, 0);
    Engine().virtualScale = 0.0f;
    GlRendererTest::TearDown();
  }
  // Pretends a window of another size: the arithmetic reads only the sizes.
  void WindowOf(int32_t w, int32_t h) {
    r->windowWidth = w;
    r->windowHeight = h;
    r->logicalWidth = 0;
    r->logicalHeight = 0;
  }
};

TEST_F(CommandLayer, VirtualResolutionWorkedExamples) {
  struct Case {
    int32_t winW, winH;
    double w, h;
    float scale;
    int32_t offX, offY;
  } cases[] = {{800, 600, 320, 240, 2.0f, 80, 60},
               {800, 600, 640, 480, 1.0f, 80, 60},
               {1280, 1024, 100, 100, 10.0f, 140, 12},
               {800, 600, 200, 150, 4.0f, 0, 0},
               {800, 600, 250, 150, 3.0f, 25, 75}};
  for (const Case& c : cases) {
    WindowOf(c.winW, c.winH);
    GfxSetVirtualResolution(c.w, c.h);
    EngineState& e = Engine();
    EXPECT_FLOAT_EQ(e.virtualScale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(e.virtualOffsetX, c.offX) << c.w << "x" << c.h;
    EXPECT_EQ(e.virtualOffsetY, c.offY) << c.w << "x" << c.h;
    EXPECT_EQ(r->logicalWidth, static_cast<int32_t>(c.w));
    const int32_t* v = r->GetViewport();
    EXPECT_EQ(v[0], c.offX);
    EXPECT_EQ(v[2], static_cast<int32_t>(c.w * c.scale));
  }
  // Scales between the steps: 5 to 7.9 give 4; 9.9 gives 8.
  EXPECT_EQ(VirtualScaleForRatio(7.9f), 4.0f);
  EXPECT_EQ(VirtualScaleForRatio(9.9f), 8.0f);
  EXPECT_EQ(VirtualScaleForRatio(1.49f), 1.0f);
  EXPECT_EQ(VirtualScaleForRatio(0.5f), 1.0f);
  EXPECT_EQ(VirtualScaleForRatio(1.5f), 1.5f);
}

TEST_F(CommandLayer, ASecondVirtualResolutionFitsIntoTheWindow) {
  WindowOf(800, 600);
  GfxSetVirtualResolution(320, 240);
  GfxSetVirtualResolution(100, 75);
  EXPECT_FLOAT_EQ(Engine().virtualScale, 8.0f);
  EXPECT_EQ(Engine().virtualOffsetX, 0);
  EXPECT_EQ(Engine().virtualOffsetY, 0);
  // Switching off returns to the window size.
  GfxSetVirtualResolution(0, 240);
  EXPECT_FLOAT_EQ(Engine().virtualScale, 0.0f);
  EXPECT_EQ(r->logicalWidth, 800);
  EXPECT_EQ(r->logicalHeight, 600);
}

TEST_F(CommandLayer, ViewportRoundTrip) {
  WindowOf(800, 600);
  GfxSetVirtualResolution(320, 240);
  GfxSetViewport(10, 20, 100, 50);
  const int32_t* v = r->GetViewport();
  EXPECT_EQ(v[0], 100);
  EXPECT_EQ(v[1], 100);
  EXPECT_EQ(v[2], 200);
  EXPECT_EQ(v[3], 100);
  int32_t x, y, w, h;
  GfxGetViewportInt(x, y, w, h);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  // The whole virtual area in window pixels.
  GfxSetViewport(0, 0, 0, 0);
  v = r->GetViewport();
  EXPECT_EQ(v[0], 80);
  EXPECT_EQ(v[1], 60);
  EXPECT_EQ(v[2], 640);
  EXPECT_EQ(v[3], 480);
  double dx, dy, dw, dh;
  GfxGetViewport(dx, dy, dw, dh);
  EXPECT_DOUBLE_EQ(dw, 320.0);
  // Off: the whole target.
  GfxSetVirtualResolution(0, 0);
  GfxSetViewport(0, 0, 0, 0);
  v = r->GetViewport();
  EXPECT_EQ(v[2], 800);
  EXPECT_EQ(v[3], 600);
}

TEST_F(CommandLayer, OrientationIsClamped) {
  GfxSetOrientation(7);
  EXPECT_EQ(GfxGetOrientation(), 3);
  int32_t w, h;
  GfxGetScreenSizeInt(w, h);
  EXPECT_EQ(w, H);
  EXPECT_EQ(h, W);
  GfxSetOrientation(-2);
  EXPECT_EQ(GfxGetOrientation(), 0);
}

TEST_F(CommandLayer, ZoomedDrawGrowsAboutTheCentre) {
  MakeSprite(20, 10, 10, 0x00FF00);
  SpriteDrawZoomed(20, 50, 50, 2.0, 2.0);
  EXPECT_EQ(WindowPixel(45, 45) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(WindowPixel(64, 64) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(WindowPixel(44, 45) & 0xFFFFFF, 0u);
  EXPECT_EQ(WindowPixel(65, 64) & 0xFFFFFF, 0u);
  EXPECT_EQ(WindowPixel(45, 65) & 0xFFFFFF, 0u);
}

TEST_F(CommandLayer, OutOfRangeIdsFramesAndFontsReportSevenAndChangeNothing) {
  MakeSprite(30, 8, 8, 0xFFFFFF);
  struct Case {
    const char* what;
    void (*call)();
  } cases[] = {
      {"sprite 65537", [] { SpriteDraw(65537, 0, 0); }},
      {"sprite -1", [] { SpriteLoad(DynString(""), -1); }},
      {"frame 1 of a one-frame sprite", [] { SpriteDrawAnimFrame(30, 1, 0, 0); }},
      {"frame -1", [] { SpriteDrawAnimRotoZoom(30, -1, 0, 0, 0, 1); }},
      {"font 32", [] { FontSelect(32, 2.0); }},
      {"font -1 load", [] { FontLoad(DynString("x.bmp"), -1); }},
  };
  for (const Case& c : cases) {
    Engine().lastErrorCode = 0;
    Engine().currentFont = 0;
    c.call();
    EXPECT_EQ(Engine().lastErrorCode, 7) << c.what;
    EXPECT_EQ(Engine().currentFont, 0) << c.what;
  }
  EXPECT_EQ(WindowPixel(0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(r->sprites[30].width, 8);
}

TEST_F(CommandLayer, SpriteLoadingCommands) {
  MakeSprite(40, 4, 4, 0xFFFFFF);
  Engine().lastErrorCode = 0;
  SpriteLoad(DynString(""), 40);
  EXPECT_EQ(r->sprites[40].width, 0);
  EXPECT_EQ(Engine().lastErrorCode, 0);
  MakeSprite(40, 4, 4, 0xFFFFFF);
  SpriteLoadNormalMap(DynString(""), 40);
  EXPECT_EQ(r->sprites[40].width, 0);
  EXPECT_EQ(Engine().lastErrorCode, 3);
  SpriteLoad(DynString("missing.png"), 41);
  EXPECT_EQ(Engine().lastErrorCode, 3);
}

TEST_F(CommandLayer, ArraysRoundTripThroughSprites) {
  DynArray<int32_t> pixels;
  ArrayDimIntExact(pixels, 6);
  for (int32_t i = 0; i < 6; ++i) pixels.data[i] = static_cast<int32_t>(0xFF000000u | (0x10 * (i + 1)));
  MakeSprite(50, 2, 2, 0xFFFFFF);
  // Wrong size: 0 and the sprite stays as it was; sides outside 1..32767 are refused.
  EXPECT_EQ(SpriteFromArray(pixels, 50, 2, 2), 0);
  EXPECT_EQ(r->sprites[50].width, 2);
  EXPECT_EQ(SpriteFromArray(pixels, 50, 0, 0), 0);
  EXPECT_EQ(SpriteFromArray(pixels, 50, 65536 * 2, 65536 * 2 + 6), 0);
  ASSERT_EQ(SpriteFromArray(pixels, 50, 3, 2), 1);
  EXPECT_EQ(r->sprites[50].width, 3);
  DynArray<int32_t> back;
  ASSERT_EQ(SpriteToArray(back, 50), 1);
  ASSERT_EQ(back.size1, 6);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(back.data[i], pixels.data[i]) << i;
  EXPECT_EQ(SpriteToArray(back, 51), 0);
  int32_t w = 0, h = 0;
  SpriteGetSizeInt(50, w, h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_NE(SpriteGetTexture(50), 0);
  ArrayRelease(pixels);
  ArrayRelease(back);
}

TEST_F(CommandLayer, ScaledGrabShrinksTheWindowPixelsAndGivesTheScreenBack) {
  GfxSetVirtualResolution(400, 240);  // scale 2 in the 800 x 480 window
  ASSERT_FLOAT_EQ(Engine().virtualScale, 2.0f);
  GfxDrawRect(10, 10, 4, 4, 0x00FF00);
  GfxDrawRect(12, 12, 2, 2, 0x0000FF);
  EXPECT_EQ(WindowPixel(20, 20) & 0xFFFFFF, 0x00FF00u);
  SpriteGrab(60, 10, 10, 4, 4);
  ASSERT_EQ(r->sprites[60].width, 4);
  ASSERT_EQ(r->sprites[60].height, 4);
  EXPECT_EQ(ScreenFreeId(), 31);
  EXPECT_EQ(r->currentScreen, -1);
  ImageBuffer back;
  ASSERT_TRUE(r->ReadSpritePixels(60, back));
  EXPECT_EQ(back.Pixel(0, 0)[1], 255);
  EXPECT_EQ(back.Pixel(3, 3)[0], 255);
  // The temporary sprite is gone: only sprite 60 is in use.
  int32_t used = 0;
  for (int32_t id = 0; id < kSpriteIds; ++id) used += r->sprites[id].width > 0;
  EXPECT_EQ(used, 1);
}

TEST_F(CommandLayer, FadeToAMissingImageLeavesABlackClearedBackground) {
  Engine().lastErrorCode = 0;
  GfxFadeToImage(DynString("missing.png"), 100);
  EXPECT_EQ(Engine().lastErrorCode, 3);
  EXPECT_EQ(r->backgroundSlot[0], -1);
  EXPECT_EQ(r->clearColourEachFrame, 1);
  EXPECT_EQ(WindowPixel(10, 10) & 0xFFFFFF, 0u);
}

}  // namespace
