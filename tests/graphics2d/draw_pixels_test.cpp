// Pixels read back from the back buffer of a real window (Mesa's software
// renderer under Xvfb): smoothing off, integer coordinates, solid colours,
// every pixel of the window compared with where the rules put it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics2d/draw_core.h"
#include "graphics2d/gl_entry_points.h"
#include "graphics2d/poly_batch.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texture_state.h"
#include "graphics2d/view_orientation.h"
#include "runtime/engine_state.h"
#include "tests/support/display_required.h"

namespace {

constexpr int32_t W = 800, H = 480;
constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFF0000FF, kBlue = 0xFFFF0000, kGreen = 0xFF00FF00;

class DrawPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    r = new OpenGLSorvanti();
    Engine().renderer = r;
    ASSERT_TRUE(r->CreateGlWindow(0, W, H, 0, 60, 0));
    r->SetSmoothing(0);
    ClearTo(0, 0, 0);
  }
  void TearDown() override {
    Engine().renderer = nullptr;
    delete r;
  }

  static void ClearTo(float red, float green, float blue) {
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // The window as 0xAABBGGRR, row 0 at the top.
  std::vector<uint32_t> ReadBack() {
    std::vector<uint32_t> gl(static_cast<size_t>(W) * H), top(gl.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) top[static_cast<size_t>(y) * W + x] = gl[static_cast<size_t>(H - 1 - y) * W + x];
    return top;
  }
  uint32_t At(int32_t x, int32_t y) { return ReadBack()[static_cast<size_t>(y) * W + x]; }

  // A plain quad over the logical rectangle, in the current colour.
  void Rect(float x, float y, float w, float h) {
    r->BindSpriteTexture(-1, -1, 0, nullptr);
    const float q[16] = {x + w, y, 0, 0, x, y, 0, 0, x, y + h, 0, 0, x + w, y + h, 0, 0};
    GfxDrawQuad(q);
  }

  // Compares every window pixel with a predicate on its logical pixel.
  template <typename Expect>
  void CheckEveryPixel(Expect expect, const std::string& what) {
    std::vector<uint32_t> px = ReadBack();
    int mismatches = 0;
    std::string first;
    for (int32_t wy = 0; wy < H; ++wy) {
      for (int32_t wx = 0; wx < W; ++wx) {
        int32_t lx, ly;
        r->OrientPointFromWindow(wx, wy, &lx, &ly);
        uint32_t want = expect(lx, ly), got = px[static_cast<size_t>(wy) * W + wx];
        if (want != got && mismatches++ == 0) {
          char b[160];
          std::snprintf(b, sizeof b, "window (%d, %d) logical (%d, %d): want %08x got %08x", wx, wy, lx, ly, want, got);
          first = b;
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << what << ": " << first;
  }

  GLuint MakeTexture(const std::vector<uint32_t>& rowsBottomUp, int32_t size) {
    GLuint t = 0;
    glGenTextures(1, &t);
    TextureBind(t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rowsBottomUp.data());
    return t;
  }

  // A 16 x 16 sprite: its top half red, its bottom half blue (the texture
  // holds the picture bottom-up).
  void MakeTwoColourSprite(int32_t id) {
    std::vector<uint32_t> texels(256);
    for (int32_t row = 0; row < 16; ++row)
      for (int32_t x = 0; x < 16; ++x) texels[row * 16 + x] = row < 8 ? kBlue : kRed;
    SpriteRecord& s = r->sprites[id];
    s.texture = MakeTexture(texels, 16);
    s.uExtent = s.vExtent = 1.0f;
    s.textureWidth = s.textureHeight = 16;
    s.width = s.height = 16;
  }

  OpenGLSorvanti* r = nullptr;
};

TEST_F(DrawPixels, QuadsAndPolygonsLandOnExactPixelsInEveryOrientationAndAtScaleTwo) {
  struct View {
    int32_t x, y, w, h;  // logical viewport; w 0 = the whole screen
  } views[] = {{0, 0, 0, 0}, {37, 21, 200, 150}};
  for (int32_t o : {0, 1, 2, 3}) {
    for (float scale : {1.0f, 2.0f}) {
      for (const View& v : views) {
        r->orientation = o;
        r->SetViewport2D(v.x, v.y, v.w, v.h, scale);
        ClearTo(0, 0, 0);
        RendererColour().Set(1, 0, 0, 1);
        Rect(10, 20, 30, 40);
        // A polygon strip beside it, coloured by its vertices.
        r->PolyBegin(-1, 2);
        for (float y : {70.0f, 80.0f})
          for (float x : {50.0f, 70.0f}) r->PolyAddVertex(x, y, 0, 0, 0x00FF00);
        r->PolyDrawBatch();
        // Drawn at (10, 20)-(40, 60) and (50, 70)-(70, 80) in view units,
        // scaled about the view's corner and clipped to the view.
        int32_t s = static_cast<int32_t>(scale);
        int32_t vw = v.w ? v.w : (o % 2 ? H : W), vh = v.w ? v.h : (o % 2 ? W : H);
        auto expect = [&](int32_t lx, int32_t ly) {
          int32_t x = lx - v.x, y = ly - v.y;
          bool inView = x >= 0 && y >= 0 && x < vw && y < vh;
          bool inRect = x >= 10 * s && x < 40 * s && y >= 20 * s && y < 60 * s;
          bool inPoly = x >= 50 * s && x < 70 * s && y >= 70 * s && y < 80 * s;
          if (!inView) return kBlack;
          return inRect ? kRed : inPoly ? kGreen : kBlack;
        };
        CheckEveryPixel(expect, "orientation " + std::to_string(o) + " scale " + std::to_string(s) + " view " +
                                    std::to_string(v.x));
      }
    }
  }
}

TEST_F(DrawPixels, ViewportFollowsTheOrientation) {
  GLint vp[4];
  r->orientation = 1;
  r->SetViewport2D(0, 0, 0, 0, 1.0f);
  const int32_t* v = r->GetViewport();
  EXPECT_EQ(v[2], 480);
  EXPECT_EQ(v[3], 800);
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[0], 0);
  EXPECT_EQ(vp[2], 800);
  EXPECT_EQ(vp[3], 480);
  // Logical (0, 0) is the window's top-right pixel.
  ClearTo(0, 0, 0);
  RendererColour().Set(0, 1, 0, 1);
  Rect(0, 0, 1, 1);
  EXPECT_EQ(At(799, 0), kGreen);
  EXPECT_EQ(At(798, 0), kBlack);
  EXPECT_EQ(At(799, 1), kBlack);

  r->orientation = 2;
  r->SetViewport2D(10, 20, 100, 50, 1.0f);
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[0], 690);
  EXPECT_EQ(vp[1], 20);
  EXPECT_EQ(vp[2], 100);
  EXPECT_EQ(vp[3], 50);
}

TEST_F(DrawPixels, InitialStateIsTheFixed2DState) {
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  GLint src, dst;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_FLOAT_EQ(r->globalAlpha, 1.0f);
  EXPECT_FLOAT_EQ(r->alphaTestThreshold, 1.0f);
  // Switching through the cache: a change made behind its back stays unseen.
  glDisable(GL_BLEND);
  GlStates().Enable(kGlCacheBlend);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(DrawPixels, BackgroundSpriteDrawsAtItsOwnSizeFromTheTopLeft) {
  MakeTwoColourSprite(7);
  r->backgroundSlot[0] = 7;
  r->ClearOrDrawBackground();
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(15, 7), kRed);
  EXPECT_EQ(At(0, 8), kBlue);
  EXPECT_EQ(At(15, 15), kBlue);
  EXPECT_EQ(At(16, 0), kBlack);
  EXPECT_EQ(At(0, 16), kBlack);
  // A slot holding no sprite draws nothing, not even a clear.
  ClearTo(0, 1, 0);
  r->DrawBackgroundSlot(3);
  EXPECT_EQ(At(0, 0), kGreen);
}

TEST_F(DrawPixels, ClearColourAndNoClearing) {
  r->SetClearColour(0x0000FF);
  EXPECT_EQ(At(400, 240), kRed);
  RendererColour().Set(0, 0, 1, 1);
  Rect(0, 0, W, H);
  r->ClearOrDrawBackground();
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(799, 479), kRed);
  // The sprite colour key clears with alpha 0.
  r->SetClearColour(0x8000FF);
  EXPECT_EQ(At(1, 1), 0x008000FFu);
  // No clearing: the previous picture stays under the next.
  r->SetClearColour(0xFFFFFFFF);
  EXPECT_EQ(r->clearColourEachFrame, 0);
  Rect(0, 0, W, H);
  r->ClearOrDrawBackground();
  EXPECT_EQ(At(5, 5), kBlue);
}

TEST_F(DrawPixels, TwoSpritesLieOnTwoUnits) {
  MakeTwoColourSprite(7);
  MakeTwoColourSprite(8);
  auto boundOn = [](GLenum unit) {
    GLint name = 0;
    glActiveTexture(unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    bool on = glIsEnabled(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    return on ? name : -1;
  };
  r->BindSpriteTexture(7, 8, 0, nullptr);
  EXPECT_EQ(boundOn(GL_TEXTURE1), static_cast<GLint>(r->sprites[7].texture));
  EXPECT_EQ(boundOn(GL_TEXTURE0), static_cast<GLint>(r->sprites[8].texture));
  EXPECT_EQ(PolyBatchState().sprite, 7);
  r->BindSpriteTexture(7, -1, 0, nullptr);
  EXPECT_EQ(boundOn(GL_TEXTURE1), -1);
  EXPECT_EQ(boundOn(GL_TEXTURE0), static_cast<GLint>(r->sprites[7].texture));
  GLint wrap = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
  EXPECT_EQ(wrap, GL_REPEAT);
  // Untextured: both units off; colour material is left alone with two units.
  GlStates().Disable(kGlCacheColorMaterial);
  r->BindSpriteTexture(-1, -1, 0, nullptr);
  EXPECT_EQ(boundOn(GL_TEXTURE1), -1);
  EXPECT_EQ(boundOn(GL_TEXTURE0), -1);
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  // An id outside the table binds no texture.
  r->BindSpriteTexture(70000, -1, 0, nullptr);
  EXPECT_EQ(boundOn(GL_TEXTURE0), 0);
}

TEST_F(DrawPixels, PolygonStripsAreJoinedWithoutDrawingBetweenThem) {
  r->PolyBegin(-1, 2);
  for (float x0 : {10.0f, 40.0f}) {
    r->PolyAddVertex(x0, 10, 0, 0, 0x00FF00);
    r->PolyAddVertex(x0 + 10, 10, 0, 0, 0x00FF00);
    r->PolyAddVertex(x0, 20, 0, 0, 0x00FF00);
    r->PolyAddVertex(x0 + 10, 20, 0, 0, 0x00FF00);
    PolyBatchNewStrip();
  }
  r->PolyDrawBatch();
  CheckEveryPixel(
      [](int32_t x, int32_t y) {
        bool a = x >= 10 && x < 20 && y >= 10 && y < 20, b = x >= 40 && x < 50 && y >= 10 && y < 20;
        return a || b ? kGreen : kBlack;
      },
      "two strips");
  // After a coloured batch the current colour is white again.
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], 1.0f);
  EXPECT_FLOAT_EQ(c[2], 1.0f);
  EXPECT_FALSE(glIsEnabled(GL_DITHER));
  // The list stays: drawing again over a cleared picture shows it again.
  ClearTo(0, 0, 0);
  r->PolyDrawBatch();
  EXPECT_EQ(At(45, 15), kGreen);
}

TEST_F(DrawPixels, TexturedPolygonUsesImagePixelsFromTheTop) {
  MakeTwoColourSprite(7);
  r->PolyBegin(7, 0);
  // The picture's top half (red) stretched over a 20 x 20 square.
  r->PolyAddVertex(100, 100, 0, 0, 0xFFFFFF);
  r->PolyAddVertex(120, 100, 16, 0, 0xFFFFFF);
  r->PolyAddVertex(120, 120, 16, 8, 0xFFFFFF);
  r->PolyAddVertex(100, 120, 0, 8, 0xFFFFFF);
  r->PolyDrawBatch();
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(119, 119), kRed);
  EXPECT_EQ(At(99, 100), kBlack);
  EXPECT_EQ(At(120, 119), kBlack);
  EXPECT_EQ(At(100, 120), kBlack);
}

TEST_F(DrawPixels, BlendModesAndGlobalAlpha) {
  auto drawRedSquare = [&] {
    r->PolyBegin(-1, 0);
    r->PolyAddVertex(0, 0, 0, 0, 0x0000FF);
    r->PolyAddVertex(10, 0, 0, 0, 0x0000FF);
    r->PolyAddVertex(10, 10, 0, 0, 0x0000FF);
    r->PolyAddVertex(0, 10, 0, 0, 0x0000FF);
    r->PolyDrawBatch();
  };
  ClearTo(0, 0, 1);
  GfxSetAlphaMode(-0.5);  // normal blending at alpha 0.5 (vertex alpha 127)
  EXPECT_FLOAT_EQ(r->globalAlpha, 0.5f);
  drawRedSquare();
  uint32_t p = At(5, 5);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 127, 1);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 1);

  ClearTo(0, 0, 1);
  GfxSetAlphaMode(2.0);  // additive at alpha 1.0
  EXPECT_FLOAT_EQ(r->globalAlpha, 1.0f);
  drawRedSquare();
  EXPECT_EQ(At(5, 5), 0xFFFF00FFu);

  GfxSetAlphaMode(-3.0);
  EXPECT_FLOAT_EQ(r->globalAlpha, 1.0f);
  GfxSetAlphaMode(0.0);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FLOAT_EQ(r->globalAlpha, 1.0f);
}

TEST_F(DrawPixels, AlphaTestDropsPixelsAtOrBelowTheThreshold) {
  GfxSetAlphaMode(-0.5);
  r->SetAlphaTest(0.6f);
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  r->PolyBegin(-1, 0);
  r->PolyAddVertex(0, 0, 0, 0, 0x0000FF);
  r->PolyAddVertex(10, 0, 0, 0, 0x0000FF);
  r->PolyAddVertex(10, 10, 0, 0, 0x0000FF);
  r->PolyDrawBatch();
  EXPECT_EQ(At(8, 2), kBlack);
  r->SetAlphaTest(0.4f);
  r->PolyDrawBatch();
  EXPECT_NE(At(8, 2), kBlack);
  r->SetAlphaTest(3.0f);
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_FLOAT_EQ(r->alphaTestThreshold, 1.0f);
}

}  // namespace

namespace {

TEST_F(DrawPixels, WithoutMultitextureOneUnitAndColourMaterial) {
  MakeTwoColourSprite(7);
  auto saved = gl.glActiveTextureARB;
  gl.glActiveTextureARB = nullptr;
  GlStates().Disable(kGlCacheColorMaterial);
  r->BindSpriteTexture(7, 8, 0, nullptr);  // the second sprite needs a second unit
  GLint name = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  EXPECT_EQ(name, static_cast<GLint>(r->sprites[7].texture));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  r->BindSpriteTexture(-1, -1, 0, nullptr);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  gl.glActiveTextureARB = saved;
}

TEST_F(DrawPixels, VertexBatchDrawsItsListAndKeepsIt) {
  const BatchVertex quad[6] = {{10, 10, 0, 0, 0}, {30, 10, 0, 0, 0}, {30, 20, 0, 0, 0},
                               {10, 10, 0, 0, 0}, {30, 20, 0, 0, 0}, {10, 20, 0, 0, 0}};
  r->BindSpriteTexture(-1, -1, 0, nullptr);
  RendererColour().Set(0, 1, 0, 1);
  r->DrawVertexBatch(GL_TRIANGLES);  // empty: nothing
  for (const BatchVertex& v : quad) r->batch.Append(v);
  r->DrawVertexBatch(GL_TRIANGLES);
  CheckEveryPixel([](int32_t x, int32_t y) { return x >= 10 && x < 30 && y >= 10 && y < 20 ? kGreen : kBlack; },
                  "vertex batch");
  EXPECT_EQ(r->batch.count, 6);
}

}  // namespace
