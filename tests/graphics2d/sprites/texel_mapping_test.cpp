// One texel to one pixel: which quads put every pixel centre on a texel
// centre, and, on a real window, that such sprites come out texel for texel
// with smoothing on (the draw samples nearest) exactly as the linear filter
// draws them.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/graphics2d/gl_renderer_fixture.h"
#include "graphics2d/draw_core.h"
#include "graphics2d/sprites/texel_mapping.h"
#include "graphics2d/sprites/texture_state.h"
#include "graphics2d/commands/view_commands.h"

namespace {

// Corners in fan order (0 and 2 opposite), window pixels and texels.
struct MappingCase {
  const char* name;
  double window[8];
  double texels[8];
  TexelMapping want;
};

TEST(TexelMapping, QuadsThatPutPixelCentresOnTexelCentres) {
  constexpr auto k1 = TexelMapping::kOneToOne;
  constexpr auto kAny = TexelMapping::kAny;
  const MappingCase cases[] = {
      {"straight", {26, 10, 10, 10, 10, 26, 26, 26}, {16, 16, 0, 16, 0, 0, 16, 0}, k1},
      {"texels offset by whole texels", {26, 10, 10, 10, 10, 26, 26, 26}, {21, 9, 5, 9, 5, -7, 21, -7}, k1},
      {"mirrored", {26, 10, 10, 10, 10, 26, 26, 26}, {0, 16, 16, 16, 16, 0, 0, 0}, k1},
      {"quarter turn", {26, 10, 10, 10, 10, 26, 26, 26}, {0, 0, 0, 16, 16, 16, 16, 0}, k1},
      {"half a pixel off", {26.5, 10, 10.5, 10, 10.5, 26, 26.5, 26}, {16, 16, 0, 16, 0, 0, 16, 0}, kAny},
      {"half a texel off", {26, 10, 10, 10, 10, 26, 26, 26}, {16.5, 16, 0.5, 16, 0.5, 0, 16.5, 0}, kAny},
      {"within float noise", {26.00004, 10, 10.00004, 10, 10.00004, 26, 26.00004, 26}, {16, 16, 0, 16, 0, 0, 16, 0}, k1},
      {"scaled by two", {42, 10, 10, 10, 10, 42, 42, 42}, {16, 16, 0, 16, 0, 0, 16, 0}, kAny},
      {"one axis stretched", {26, 10, 10, 10, 10, 27, 26, 27}, {16, 16, 0, 16, 0, 0, 16, 0}, kAny},
      {"rotated", {20, 8, 8, 20, 20, 32, 32, 20}, {16, 16, 0, 16, 0, 0, 16, 0}, kAny},
      {"not a parallelogram", {26, 10, 10, 10, 10, 26, 27, 26}, {16, 16, 0, 16, 0, 0, 16, 0}, kAny},
      {"flat", {26, 10, 10, 10, 10, 10, 26, 10}, {16, 16, 0, 16, 0, 0, 16, 0}, kAny},
  };
  for (const MappingCase& c : cases) EXPECT_EQ(WindowQuadTexelMapping(c.window, c.texels), c.want) << c.name;
}

constexpr int32_t kGradient = 1;  // 20 x 12 picture, every texel its own colour
constexpr int32_t kPicW = 20, kPicH = 12;

uint32_t TexelColour(int32_t x, int32_t y) { return 0xFF000000u | (x * 12 + 7) | ((y * 20 + 3) << 8) | ((x * y) << 16); }

class TexelMappingPixels : public GlRendererTest {
 protected:
  void SetUp() override {
    GlRendererTest::SetUp();
    if (!r) return;
    ImageBuffer image;
    image.Resize(kPicW, kPicH);
    for (int32_t y = 0; y < kPicH; ++y)
      for (int32_t x = 0; x < kPicW; ++x) {
        const uint32_t c = TexelColour(x, y);
        uint8_t* p = image.Pixel(x, y);
        p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF, p[3] = 255;
      }
    ASSERT_TRUE(r->CreateSpriteFromImage(kGradient, image, -1, false));
    r->SetSpriteFrameSize(kGradient, 5, 4);
    r->SetSmoothing(1);
  }

  // The window, row 0 at the top, as 0xAABBGGRR.
  static std::vector<uint32_t> Window() {
    std::vector<uint32_t> gl(static_cast<size_t>(W) * H), top(gl.size());
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) top[static_cast<size_t>(y) * W + x] = gl[static_cast<size_t>(H - 1 - y) * W + x];
    return top;
  }
  static void Clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // Places of a field of w x h pictures over the whole window, whose corners
  // fall on every offset within the rasteriser's 4 x 4 blocks and 64 x 64 bins.
  static std::vector<std::pair<int32_t, int32_t>> Field(int32_t w, int32_t h) {
    std::vector<std::pair<int32_t, int32_t>> at;
    for (int32_t j = 0, y = 1; y + h + 8 < H; ++j, y += h + 3)
      for (int32_t i = 0, x = 0; x + w + 8 < W; ++i, x += w + 5) at.emplace_back(x + (j * 3) % 8, y + (i * 5) % 8);
    return at;
  }

  // Compares the window with the field drawn by the rule picture(px, py) at
  // each place, black elsewhere.
  void ExpectField(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& picture,
                   const std::string& what) {
    std::vector<uint32_t> want(static_cast<size_t>(W) * H, 0xFF000000u);
    for (auto [x, y] : Field(w, h))
      for (int32_t py = 0; py < h; ++py)
        for (int32_t px = 0; px < w; ++px) want[static_cast<size_t>(y + py) * W + x + px] = picture(px, py);
    const std::vector<uint32_t> got = Window();
    int mismatches = 0;
    for (size_t i = 0; i < got.size(); ++i)
      if (got[i] != want[i] && mismatches++ == 0)
        ADD_FAILURE() << what << ": first difference at (" << i % W << ", " << i / W << "): want " << std::hex
                      << want[i] << " got " << got[i];
    EXPECT_EQ(mismatches, 0) << what;
  }
};

TEST_F(TexelMappingPixels, SpritesAndFramesComeOutTexelForTexel) {
  Clear();
  for (auto [x, y] : Field(kPicW, kPicH)) r->DrawSprite(kGradient, x, y);
  ExpectField(kPicW, kPicH, TexelColour, "sprite");

  Clear();
  for (auto [x, y] : Field(kPicW, kPicH)) r->DrawSpriteStretched(kGradient, x, y, kPicW, kPicH);
  ExpectField(kPicW, kPicH, TexelColour, "sprite stretched to its own size");

  // Frame 6 of the 5 x 4 frames: column 2, row 1 of the picture.
  Clear();
  for (auto [x, y] : Field(5, 4)) r->DrawAnimFrame(kGradient, 6, x, y);
  ExpectField(5, 4, [](int32_t px, int32_t py) { return TexelColour(10 + px, 4 + py); }, "animation frame");
}

TEST_F(TexelMappingPixels, NearestSamplingDrawsWhatTheLinearFilterDraws) {
  // The same quads, once as one-to-one draws and once forced through the
  // linear filter: not one pixel may differ.
  const SpriteRecord& s = r->sprites[kGradient];
  auto drawField = [&](TexelMapping mapping) {
    Clear();
    for (auto [x, y] : Field(kPicW, kPicH)) {
      const float X = static_cast<float>(x), Y = static_cast<float>(y);
      const float q[16] = {X + kPicW, Y, s.uExtent, s.vExtent, X, Y, 0, s.vExtent,
                           X, Y + kPicH, 0, 0, X + kPicW, Y + kPicH, s.uExtent, 0};
      r->BindSpriteTexture(kGradient, -1, 0, nullptr);
      r->ApplyTextureFilter();
      GfxDrawQuad(q, mapping);
    }
    return Window();
  };
  const std::vector<uint32_t> linear = drawField(TexelMapping::kAny);
  GLint filter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  EXPECT_EQ(filter, GL_LINEAR);
  const std::vector<uint32_t> nearest = drawField(TexelMapping::kOneToOne);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  EXPECT_EQ(filter, GL_NEAREST);
  size_t differ = 0;
  for (size_t i = 0; i < linear.size(); ++i) differ += linear[i] != nearest[i];
  EXPECT_EQ(differ, 0u);
  // The next ordinary draw of the texture filters linearly again.
  r->DrawSpriteRotoZoom(kGradient, 100, 100, 30.0f, 1.0f);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(TexelMappingPixels, ScaledViewsAndScreensKeepTheirOwnMapping) {
  r->DrawSprite(kGradient, 10, 10);
  GLint one = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &one);
  EXPECT_EQ(one, GL_NEAREST);
  // At scale 2 each texel covers 2 x 2 pixels: the linear filter stays, and
  // the pixels between texel centres blend.
  Clear();
  r->SetViewport2D(0, 0, 0, 0, 2.0f);
  r->DrawSprite(kGradient, 10, 10);
  GLint filter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  EXPECT_EQ(filter, GL_LINEAR);
  const uint32_t between = Window()[static_cast<size_t>(2 * 10 + 6) * W + 2 * 10 + 6];
  EXPECT_NE(between, TexelColour(3, 3));
  EXPECT_NE(between, TexelColour(2, 2));
  r->SetViewport2D(0, 0, 0, 0, 1.0f);

  // An off-screen screen is drawn into one to one.
  ASSERT_EQ(ScreenCreate(4, 50, 64, 32), 1);
  ScreenUse(4);
  Clear();
  r->DrawSprite(kGradient, 3, 5);
  ScreenUse(-1);
  ImageBuffer back;
  ASSERT_TRUE(r->ReadSpritePixels(50, back));
  int mismatches = 0;
  for (int32_t py = 0; py < kPicH; ++py)
    for (int32_t px = 0; px < kPicW; ++px) {
      const uint8_t* p = back.Pixel(3 + px, 5 + py);
      const uint32_t got = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
      mismatches += got != TexelColour(px, py);
    }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
