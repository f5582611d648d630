// Every 2D drawing path, read back where the texture's wrap mode shows: with
// smoothing on and the view at scale 2, a sprite's corner pixel blends a
// quarter of the texel beyond the picture's edge. Clamped to the edge that is
// the corner's own colour; repeated it is the opposite edge's. Each path must
// draw with the wrap its own sequence of GL calls leaves: the plain quad
// clamps, the immediate-mode frame, the text batch and a freshly bound
// polygon repeat, and a draw that binds nothing sees what the last one left.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gl_renderer_fixture.h"
#include "graphics2d/draw_core.h"
#include "graphics2d/renderer.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF, kMagenta = 0xFF00FF, kCyan = 0xFFFF00, kGrey = 0x404040;
constexpr int32_t kQuadrants = 1;       // red, green over blue, white
constexpr int32_t kOtherQuadrants = 2;  // yellow, magenta over cyan, grey
constexpr int32_t kPlainWhite = 3;
constexpr int32_t kFont = 3;            // font 3 lives in sprite 65507

class DrawPaths : public GlRendererTest {
 protected:
  void SetUp() override {
    GlRendererTest::SetUp();
    if (!r) return;
    Quadrants(kQuadrants, kRed, kGreen, kBlue, kWhite);
    Quadrants(kOtherQuadrants, kYellow, kMagenta, kCyan, kGrey);
    MakeSprite(kPlainWhite, 16, 16, kWhite);
    r->SetSpriteFrameSize(kQuadrants, 8, 8);
    r->SetSpriteFrameSize(kOtherQuadrants, 8, 8);
    r->SetSmoothing(1);
    r->SetViewport2D(0, 0, 0, 0, 2.0f);
  }

  // A 16 x 16 picture of four 8 x 8 quadrants (colours 0x00BBGGRR).
  void Quadrants(int32_t id, uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight) {
    ImageBuffer image;
    Picture(image, 16, 16, 0, [](int32_t, int32_t) { return false; });
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) {
        uint32_t c = y < 8 ? (x < 8 ? topLeft : topRight) : (x < 8 ? bottomLeft : bottomRight);
        uint8_t* p = image.Pixel(x, y);
        p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF, p[3] = 255;
      }
    ASSERT_TRUE(r->CreateSpriteFromImage(id, image, -1, false));
  }

  static uint32_t Rgb(int32_t x, int32_t y) { return WindowPixel(x, y) & 0xFFFFFF; }

  // The window pixel is the colour itself: nothing from beyond the edge.
  static void ExpectPure(int32_t x, int32_t y, uint32_t colour, const std::string& what) {
    char want[16];
    std::snprintf(want, sizeof want, "%06x", colour);
    EXPECT_EQ(Rgb(x, y), colour) << what << " at (" << x << ", " << y << "), want " << want;
  }
  // The window pixel carries a visible share of another texel.
  static void ExpectBlended(int32_t x, int32_t y, uint32_t colour, const std::string& what) {
    const uint32_t got = Rgb(x, y);
    int32_t most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      int32_t d = static_cast<int32_t>((got >> shift) & 0xFF) - static_cast<int32_t>((colour >> shift) & 0xFF);
      most = std::max(most, std::abs(d));
    }
    EXPECT_GE(most, 30) << what << " at (" << x << ", " << y << "): got " << std::hex << got;
  }
  static void Clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // A textured fan over the whole picture, image pixels from the top-left;
  // begun on the sprite, drawn later.
  void PolyOverPicture(int32_t sprite, float x, float y, float size) {
    r->PolyBegin(sprite, 0);
    r->PolyAddVertex(x, y, 0, 0, 0xFFFFFF);
    r->PolyAddVertex(x + size, y, 16, 0, 0xFFFFFF);
    r->PolyAddVertex(x + size, y + size, 16, 16, 0xFFFFFF);
    r->PolyAddVertex(x, y + size, 0, 16, 0xFFFFFF);
  }

  // A font picture that is white but for its last column, which is red; font
  // textures filter nearest until a sprite draw gives them the smoothing filter.
  void RedEdgedFont() {
    ImageBuffer image;
    Picture(image, 128, 64, kWhite, [](int32_t, int32_t) { return false; });
    for (int32_t y = 0; y < 64; ++y) {
      uint8_t* p = image.Pixel(127, y);
      p[1] = p[2] = 0;
    }
    ASSERT_TRUE(r->CreateSpriteFromImage(kFontSpriteBase + kFont, image, -1, false));
    r->fontScale[kFont] = 1.0f;
  }
};

TEST_F(DrawPaths, QuadPathsClampAtTheirEdges) {
  // Each at logical (10, 10): window (20, 20) is the corner, (26, 26) inside.
  struct Path {
    const char* name;
    void (*draw)(OpenGLSorvanti&);
  } paths[] = {
      {"sprite", [](OpenGLSorvanti& g) { g.DrawSprite(kQuadrants, 10, 10); }},
      {"stretched sprite", [](OpenGLSorvanti& g) { g.DrawSpriteStretched(kQuadrants, 10, 10, 16, 16); }},
      {"stretched frame", [](OpenGLSorvanti& g) { g.DrawAnimFrameStretched(kQuadrants, 0, 10, 10, 8, 8); }},
      {"background", [](OpenGLSorvanti& g) {
         g.SetViewport2D(20, 20, 400, 200, 2.0f);
         g.backgroundSlot[0] = kQuadrants;
         g.ClearOrDrawBackground();
         g.backgroundSlot[0] = -1;
       }},
  };
  for (const Path& p : paths) {
    Clear();
    // The same texture drawn just before with the repeat wrap.
    r->DrawAnimFrame(kQuadrants, 3, 300, 200);
    p.draw(*r);
    ExpectPure(20, 20, kRed, p.name);
    ExpectPure(26, 26, kRed, p.name);
    r->SetViewport2D(0, 0, 0, 0, 2.0f);
  }
}

TEST_F(DrawPaths, TurnedAndZoomedPathsKeepHalfATexelInside) {
  r->DrawAnimFrame(kQuadrants, 0, 300, 200);
  r->DrawSpriteRotoZoom(kQuadrants, 10, 10, 0.0f, 1.0f);
  ExpectPure(20, 20, kRed, "turned sprite");
  ExpectPure(51, 51, kWhite, "turned sprite");
  r->DrawAnimFrame(kQuadrants, 0, 300, 200);
  r->DrawAnimFrameRotoZoom(kQuadrants, 1, 50, 10, 0.0f, 2.0f);  // green, 16 x 16 about (54, 14)
  ExpectPure(92, 12, kGreen, "turned frame");
  ExpectPure(123, 43, kGreen, "turned frame");
}

TEST_F(DrawPaths, ImmediateFramesRepeatEvenAfterAClampedQuad) {
  r->DrawSprite(kQuadrants, 100, 100);  // leaves the texture clamped
  r->DrawAnimFrame(kQuadrants, 0, 10, 10);
  ExpectBlended(20, 20, kRed, "frame 0 corner");
  ExpectPure(26, 26, kRed, "frame 0 inside");
  // Frame 3 (white, bottom-right): its bottom-right corner reaches round to
  // the picture's top-left.
  r->DrawAnimFrame(kQuadrants, 3, 30, 10);
  ExpectBlended(75, 35, kWhite, "frame 3 corner");
  // And a quad right after clamps again.
  r->DrawSprite(kQuadrants, 10, 10);
  ExpectPure(20, 20, kRed, "sprite after frames");
}

TEST_F(DrawPaths, PolygonsSeeTheTextureTheirDrawFinds) {
  // Freshly begun: the bind's repeat.
  PolyOverPicture(kQuadrants, 10, 10, 16);
  r->PolyDrawBatch();
  ExpectBlended(20, 20, kRed, "polygon");
  ExpectPure(26, 26, kRed, "polygon");
  // Begun, then a quad of the same sprite clamps it: drawn clamped.
  Clear();
  PolyOverPicture(kQuadrants, 10, 10, 16);
  r->DrawSprite(kQuadrants, 100, 100);
  r->PolyDrawBatch();
  ExpectPure(20, 20, kRed, "polygon after a quad");
  // Begun, then another sprite drawn: the batch draws with the later texture,
  // clamped by that draw.
  Clear();
  PolyOverPicture(kQuadrants, 10, 10, 16);
  r->DrawSprite(kOtherQuadrants, 100, 100);
  r->PolyDrawBatch();
  ExpectPure(20, 20, kYellow, "polygon after another sprite");
  // Begun, then an immediate frame of another sprite: repeated.
  Clear();
  PolyOverPicture(kQuadrants, 10, 10, 16);
  r->DrawAnimFrame(kOtherQuadrants, 0, 100, 100);
  r->PolyDrawBatch();
  ExpectBlended(20, 20, kYellow, "polygon after another sprite's frame");
  // Begun, then a rectangle: texturing is off and the polygon is plain white.
  Clear();
  PolyOverPicture(kQuadrants, 10, 10, 16);
  r->DrawFilledRect(100, 100, 4, 4, kBlue);
  r->PolyDrawBatch();
  ExpectPure(20, 20, kWhite, "polygon after a rectangle");
  ExpectPure(201, 201, kBlue, "the rectangle");
}

TEST_F(DrawPaths, TextRepeatsAfterAQuadOfItsFontSprite) {
  RedEdgedFont();
  // 'P' (code 80) sits in column 0 of the font: its left edge is the
  // texture's left edge, whose neighbour beyond the wrap is the red column.
  r->DrawSprite(kFontSpriteBase + kFont, 200, 100);  // smoothing filter, clamped
  ExpectPure(400, 210, kWhite, "font sprite");
  r->DrawText(kFont, "P", 10.0f, 10.0f, 0.0f, false, false);
  ExpectBlended(20, 26, kWhite, "text left edge");
  ExpectPure(26, 26, kWhite, "text inside");
  // The next quad of the font sprite clamps again.
  r->DrawSprite(kFontSpriteBase + kFont, 10, 100);
  ExpectPure(20, 210, kWhite, "font sprite after text");
}

TEST_F(DrawPaths, RectanglesPixelsAndLinesBetweenSpritesStayPlain) {
  r->DrawSprite(kQuadrants, 10, 10);
  r->DrawFilledRect(40, 10, 5, 5, kGreen);
  r->DrawPixel(50, 10, kBlue);
  r->DrawLine(60, 10, 70, 10, kYellow);
  r->DrawAnimFrame(kQuadrants, 0, 80, 10);
  r->DrawSprite(kQuadrants, 100, 10);
  ExpectPure(20, 20, kRed, "sprite");
  ExpectPure(80, 20, kGreen, "rectangle");
  ExpectPure(89, 29, kGreen, "rectangle");
  ExpectPure(100, 20, kBlue, "pixel");
  ExpectPure(130, 20, kYellow, "line");
  ExpectBlended(160, 20, kRed, "frame");
  ExpectPure(200, 20, kRed, "sprite after them");
}

TEST_F(DrawPaths, TwoSpritesOnTwoUnits) {
  // Unit 1 is sampled at texture coordinate (0, 0) for every pixel: repeated,
  // that blends the picture's four corners (grey); clamped it is the corner
  // texel alone (blue). Unit 0 carries the quad's coordinates and clamps.
  const float quad[16] = {40, 10, 1, 1, 10, 10, 0, 1, 10, 40, 0, 0, 40, 40, 1, 0};
  r->BindSpriteTexture(kQuadrants, kPlainWhite, 0, nullptr);
  r->ApplyTextureFilter();
  GfxDrawQuad(quad);
  uint32_t grey = Rgb(50, 50);
  for (int shift = 0; shift < 24; shift += 8) EXPECT_NEAR(static_cast<int>((grey >> shift) & 0xFF), 128, 2);
  // The units swapped: the quadrant sprite on unit 0 clamps, though unit 1
  // repeated it a moment ago.
  Clear();
  r->BindSpriteTexture(kPlainWhite, kQuadrants, 0, nullptr);
  r->ApplyTextureFilter();
  GfxDrawQuad(quad);
  ExpectPure(20, 20, kRed, "second sprite on unit 0");
  // One sprite on both units: the quad clamps the one texture for both.
  Clear();
  r->BindSpriteTexture(kQuadrants, kQuadrants, 0, nullptr);
  r->ApplyTextureFilter();
  GfxDrawQuad(quad);
  ExpectPure(20, 20, 0, "red under blue");
  ExpectPure(79, 79, kBlue, "white under blue");
  // A single sprite afterwards switches unit 1 off.
  Clear();
  r->DrawSprite(kQuadrants, 10, 10);
  ExpectPure(20, 20, kRed, "single sprite after two");
}

TEST_F(DrawPaths, ASpriteMadeAgainDrawsItsNewPicture) {
  // The old texture is deleted while bound; the new one may get its name.
  r->DrawSprite(kQuadrants, 10, 10);
  r->DrawAnimFrame(kQuadrants, 0, 100, 10);
  Quadrants(kQuadrants, kCyan, kGreen, kBlue, kWhite);
  r->DrawSprite(kQuadrants, 10, 10);
  ExpectPure(20, 20, kCyan, "the new picture");
  r->DrawAnimFrame(kQuadrants, 0, 100, 10);
  ExpectBlended(200, 20, kCyan, "the new picture's frame");
}

TEST_F(DrawPaths, OffscreenScreenDrawnIntoThenDrawn) {
  ASSERT_EQ(r->CreateScreen(0, 10, 64, 64), 1);
  r->UseScreen(0);  // screens draw unscaled: magnify by stretching
  r->DrawSpriteStretched(kQuadrants, 0, 0, 32, 32);
  PolyOverPicture(kQuadrants, 32, 0, 32);
  r->PolyDrawBatch();
  r->DrawAnimFrame(kQuadrants, 0, 0, 40);
  r->EndScreen();
  r->SetSmoothing(0);
  r->SetViewport2D(0, 0, 0, 0, 1.0f);
  r->DrawSprite(10, 100, 100);
  ExpectPure(100, 100, kRed, "stretched sprite in the screen");
  ExpectBlended(132, 100, kRed, "polygon in the screen");
  ExpectPure(100, 140, kRed, "frame in the screen");
}

}  // namespace
