// Sprites, fonts and primitives on a real GL context (Mesa under Xvfb): the
// textures' layout, loading, and the pixels that drawing lands on, read back
// before any swap.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "graphics2d/images/image_passes.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texture_state.h"
#include "graphics2d/sprites/sprite_table.h"
#include "tests/graphics2d/images/image_fixtures.h"
#include "runtime/engine_state.h"
#include "tests/support/display_required.h"

namespace {

// Four bytes in r, g, b, a order, the layout GL_RGBA with GL_UNSIGNED_BYTE uses, so Screen reads
// one window pixel straight into it. Equality compares alpha too, so a colour with alpha 0 never
// equals the same colour with alpha 255.
struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// Prints the channels as numbers so that gtest failure messages show values rather than raw
// characters.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// Binds the texture, asks GL for the size of the given mip level, and reads that level back as
// RGBA bytes. The size comes back through w and h. A level of width or height 0 gives an empty
// vector without calling glGetTexImage. The texture stays bound afterwards.
std::vector<uint8_t> TextureLevel(uint32_t texture, int level, int& w, int& h) {
  TextureBind(texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  if (!pixels.empty()) glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Row counts in texture order, as glGetTexImage returns it. For example, w = 16, x = 1, row = 0
// gives byte offset 4.
Rgba Texel(const std::vector<uint8_t>& pixels, int w, int x, int row) {
  const uint8_t* p = &pixels[(static_cast<size_t>(row) * w + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Writes the four channels in the same r, g, b, a order that the textures are read back in.
void Paint(ImageBuffer& image, int x, int y, Rgba c) {
  uint8_t* p = image.Pixel(x, y);
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

// A picture whose every pixel is different: red x * 16, green y * 16, blue 200.
void Distinct(ImageBuffer& image, int w, int h) {
  // For example, pixel (5, 9) gets {80, 144, 200, 255}; the wide-picture test finds it in the
  // texture.
  image.Resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Paint(image, x, y, {uint8_t(x * 16), uint8_t(y * 16), 200, 255});
}

// The window size. Screen uses kHeight to turn top-down y into GL's bottom-up rows.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

class SpriteGl : public ::testing::Test {
 protected:
  // The engine's renderer pointer is set before the window is created. TearDown clears it before
  // the renderer is destroyed, so it never outlives the renderer. Smoothing is turned off after
  // Init2DState, so the draws below land texel for texel. The final Clear gives every test an
  // all-zero back buffer.
  void SetUp() override {
    REQUIRE_DISPLAY();
    renderer = std::make_unique<OpenGLSorvanti>();
    Engine().renderer = renderer.get();
    ASSERT_TRUE(renderer->CreateGlWindow(1, kWidth, kHeight, 0, 0, 0));
    renderer->Init2DState();
    renderer->smoothing = 0;
    Clear();
  }
  void TearDown() override {
    Engine().renderer = nullptr;
    renderer.reset();
  }
  // Clears to all zeros, alpha included, which is exactly kBlack.
  void Clear() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  Rgba Screen(int x, int y) {
    Rgba c;
    // GL counts rows from the bottom. Window row y = 0 is therefore GL row kHeight - 1 = 63.
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    return c;
  }
  bool Lit(int x, int y) {
    const Rgba c = Screen(x, y);
    // Looks only at colour, so a pixel cleared to kBlack is unlit whatever its alpha.
    return c.r | c.g | c.b;
  }
  std::unique_ptr<OpenGLSorvanti> renderer;
};

// Matches both a cleared window pixel and the zeroed padding around a picture inside its texture.
const Rgba kBlack = {0, 0, 0, 0};

}  // namespace

// A 1 x 1 picture still gets a 16 x 16 texture. Its extents are picture size over texture size: 1
// / 16.
TEST_F(SpriteGl, OnePixelPictureTexture) {
  ImageBuffer image;
  image.Resize(1, 1);
  Paint(image, 0, 0, {10, 20, 30, 255});
  ASSERT_TRUE(renderer->CreateSpriteFromImage(7, image, -1, false));
  const SpriteRecord& s = renderer->sprites[7];
  EXPECT_EQ(s.textureWidth, 16);
  EXPECT_EQ(s.textureHeight, 16);
  EXPECT_EQ(s.width, 1);
  EXPECT_FLOAT_EQ(s.uExtent, 1.0f / 16);
  EXPECT_FLOAT_EQ(s.vExtent, 1.0f / 16);
  int w = 0, h = 0;
  std::vector<uint8_t> level = TextureLevel(s.texture, 0, w, h);
  ASSERT_EQ(w, 16);
  EXPECT_EQ(Texel(level, w, 0, 0), (Rgba{10, 20, 30, 255}));
  // Texels outside the picture are zero in all four channels.
  EXPECT_EQ(Texel(level, w, 1, 0), kBlack);
  // The mip-mapped copy: 16, 8, 4, 2 and 1 pixels.
  for (int i = 0; i <= 4; ++i) {
    TextureLevel(s.mipTexture, i, w, h);
    EXPECT_EQ(w, 16 >> i);
    EXPECT_EQ(h, 16 >> i);
  }
}

// A 40 x 10 picture rounds up to 64 x 16. Its mip copy is square (16 x 16) even though the texture
// is not.
TEST_F(SpriteGl, WidePictureAndItsMipCopy) {
  ImageBuffer image;
  Distinct(image, 40, 10);
  ASSERT_TRUE(renderer->CreateSpriteFromImage(3, image, -1, false));
  const SpriteRecord& s = renderer->sprites[3];
  EXPECT_EQ(s.textureWidth, 64);
  EXPECT_EQ(s.textureHeight, 16);
  int w = 0, h = 0;
  std::vector<uint8_t> level = TextureLevel(s.texture, 0, w, h);
  EXPECT_EQ(Texel(level, w, 5, 9), (Rgba{80, 0, 200, 255}));  // picture (5, 0): its top row is texture row h - 1
  // Texture row 0 holds picture row 9, whose green is 9 * 16 = 144.
  EXPECT_EQ(Texel(level, w, 5, 0), (Rgba{80, 144, 200, 255}));
  TextureLevel(s.mipTexture, 0, w, h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);
}

TEST_F(SpriteGl, TextureNamesAndEmptyRectangles) {
  ImageBuffer image;
  Distinct(image, 8, 8);
  uint32_t texture = 0;
  // A rectangle of width 0 and height 4 is refused and leaves the name untouched at 0. A 0 x 0
  // rectangle succeeds and allocates a name.
  EXPECT_FALSE(TextureCreateFromImage(image, 8, 0, 0, 4, texture, nullptr, false, false));
  EXPECT_EQ(texture, 0u);
  ASSERT_TRUE(TextureCreateFromImage(image, 0, 0, 0, 0, texture, nullptr, false, false));
  const uint32_t first = texture;
  ASSERT_TRUE(TextureCreateFromImage(image, -3, -2, 6, 5, texture, nullptr, false, true));
  EXPECT_EQ(texture, first);  // re-created under the same name
  int w = 0, h = 0;
  std::vector<uint8_t> level = TextureLevel(texture, 0, w, h);
  // With origin (-3, -2), picture column 0 lands on texture column 3. Picture row 0 lands on
  // texture row 2 because texture row = 2 - picture y. So (3, 2) is picture (0, 0), while (2, 2)
  // and (3, 3) fall outside the picture and stay transparent.
  EXPECT_EQ(Texel(level, w, 3, 2), (Rgba{0, 0, 200, 255}));
  EXPECT_EQ(Texel(level, w, 2, 2), kBlack);
  EXPECT_EQ(Texel(level, w, 3, 3), kBlack);
  // This texture belongs to no sprite, so the test deletes the name itself.
  glDeleteTextures(1, &texture);
}

TEST_F(SpriteGl, PictureBeyondTextureLimitIsRefused) {
  ImageBuffer image;
  image.Resize(GlMaxTextureSize() + 1, 1);
  // A picture one pixel wider than GL allows is refused, and the slot is left empty, with no
  // texture name.
  EXPECT_FALSE(renderer->CreateSpriteFromImage(5, image, -1, false));
  EXPECT_EQ(renderer->sprites[5].width, 0);
  EXPECT_EQ(renderer->sprites[5].texture, 0u);
}

TEST_F(SpriteGl, DeletingAndFreeIds) {
  // With nothing created the free id is 65503. Once 65503 is taken it is 65502.
  EXPECT_EQ(renderer->FindFreeSpriteId(), 65503);
  ImageBuffer image;
  Distinct(image, 4, 4);
  ASSERT_TRUE(renderer->CreateSpriteFromImage(65503, image, -1, false));
  EXPECT_EQ(renderer->FindFreeSpriteId(), 65502);
  renderer->SetSpriteFrameSize(65503, 2, 3);
  // A negative id must be ignored without harm.
  renderer->DeleteSprite(-1);
  renderer->DeleteSprite(65503);
  const SpriteRecord& s = renderer->sprites[65503];
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.texture, 0u);
  // Deleting resets textureWidth to -1 and uExtent to 1 but keeps the frame size set earlier.
  EXPECT_EQ(s.textureWidth, -1);
  EXPECT_FLOAT_EQ(s.uExtent, 1.0f);
  EXPECT_EQ(s.frameWidth, 2);
  EXPECT_EQ(s.frameHeight, 3);
  EXPECT_EQ(renderer->GetSpriteSize(65503).width, 0);
  // An id equal to kSpriteIds lies outside the table and is refused.
  EXPECT_FALSE(renderer->CreateSpriteFromImage(kSpriteIds, image, -1, false));
}

TEST_F(SpriteGl, LoadSpriteKeysAndBleeds) {
  BmpSpec s;
  s.width = s.height = 4;
  // Only pixel (1, 1) differs. It is the one the key passed to LoadSprite makes transparent.
  s.value = [](int x, int y) -> uint32_t { return x == 1 && y == 1 ? 0xFF0080 : 0x0A141E; };
  ASSERT_TRUE(renderer->LoadSprite(9, WriteTempFile("k.bmp", MakeBmp(s)).c_str(), 0x8000FF, false));
  int w = 0, h = 0;
  std::vector<uint8_t> level = TextureLevel(renderer->sprites[9].texture, 0, w, h);
  // In a 4-high picture, picture row 1 is texture row 2. Its alpha is 0, but its colour is the
  // neighbours' 10, 20, 30, so filtering that mixes it with them adds no key colour.
  EXPECT_EQ(Texel(level, w, 1, 2), (Rgba{10, 20, 30, 0}));  // transparent, coloured by its neighbours
  EXPECT_EQ(Texel(level, w, 0, 3), (Rgba{10, 20, 30, 255}));
}

TEST_F(SpriteGl, LoadSpriteFromEveryFormat) {
  PngSpec png;
  // PNG colour type 2 is RGB, so 3 x 2 pixels take 18 bytes.
  png.width = 3, png.height = 2, png.colourType = 2, png.rows = Bytes(18, 50);
  BmpSpec bmp;
  bmp.width = 5;
  bmp.value = [](int, int) -> uint32_t { return 0x102030; };
  struct Case {
    std::string path;
    int w, h;
  } cases[] = {{WriteTempFile("s.bmp", MakeBmp(bmp)), 5, 1},
               {WriteTempFile("s.png", MakePng(png)), 3, 2},
               {WriteTempFile("s.jpg", MakeJpeg(9, 7, 3, Bytes(9 * 7 * 3, 99))), 9, 7}};
  // Every format loads into the same id 20, so each load replaces the last.
  for (const Case& c : cases) {
    ASSERT_TRUE(renderer->LoadSprite(20, c.path.c_str(), 0x8000FF, false)) << c.path;
    EXPECT_EQ(renderer->GetSpriteSize(20).width, c.w);
    EXPECT_EQ(renderer->GetSpriteSize(20).height, c.h);
  }
  Bytes damaged = MakePng(png);
  damaged.resize(damaged.size() / 2);
  // A PNG cut in half fails. It also leaves id 20 empty, although the JPEG was loaded there
  // before.
  EXPECT_FALSE(renderer->LoadSprite(20, WriteTempFile("d.png", damaged).c_str(), 0x8000FF, false));
  EXPECT_EQ(renderer->sprites[20].width, 0);
  EXPECT_FALSE(renderer->LoadSprite(20, "", 0x8000FF, false));
}

TEST_F(SpriteGl, BackgroundSlotKeepsOnlyItsLatestPicture) {
  BmpSpec a;
  a.width = 6;
  // Every pixel has the sprite key colour, yet the check below finds alpha 255: backgrounds are
  // not keyed.
  a.value = [](int, int) -> uint32_t { return 0x8000FF; };  // no key for backgrounds
  BmpSpec b = a;
  b.width = 3;
  ASSERT_TRUE(renderer->LoadBackgroundImage(2, WriteTempFile("a.bmp", MakeBmp(a)).c_str()));
  ASSERT_TRUE(renderer->LoadBackgroundImage(2, WriteTempFile("b.bmp", MakeBmp(b)).c_str()));
  const int32_t id = renderer->backgroundSlot[2];
  ASSERT_GE(id, 0);
  EXPECT_EQ(renderer->sprites[id].width, 3);
  int used = 0;
  // Only one sprite among ids 0 to 65503 is in use: loading b.bmp into slot 2 freed the picture
  // a.bmp had made.
  for (int32_t i = 0; i <= 65503; ++i) used += renderer->sprites[i].width != 0;
  EXPECT_EQ(used, 1);
  int w = 0, h = 0;
  std::vector<uint8_t> level = TextureLevel(renderer->sprites[id].texture, 0, w, h);
  EXPECT_EQ(Texel(level, w, 0, 0).a, 255);
  // Slot 2 is accepted but slot 8 is refused.
  EXPECT_FALSE(renderer->LoadBackgroundImage(8, WriteTempFile("a.bmp", MakeBmp(a)).c_str()));
}

TEST_F(SpriteGl, SpriteLandsOnItsPixels) {
  ImageBuffer image;
  Distinct(image, 4, 3);
  ASSERT_TRUE(renderer->CreateSpriteFromImage(1, image, -1, false));
  renderer->DrawSprite(1, 10, 5);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Screen(10 + x, 5 + y), (Rgba{uint8_t(x * 16), uint8_t(y * 16), 200, 255}));
  EXPECT_FALSE(Lit(14, 5));
  EXPECT_FALSE(Lit(10, 8));

  Clear();
  // Stretching 4 x 3 to 8 x 6 makes each texel a 2 x 2 block. Window (27, 25) is offset (7, 5),
  // which is texel (3, 2): red 48, green 32.
  renderer->DrawSpriteStretched(1, 20, 20, 8, 6);
  EXPECT_EQ(Screen(20, 20), (Rgba{0, 0, 200, 255}));
  EXPECT_EQ(Screen(27, 25), (Rgba{48, 32, 200, 255}));
  EXPECT_FALSE(Lit(28, 20));
  EXPECT_FALSE(Lit(20, 26));
}

TEST_F(SpriteGl, RotatedAndZoomedSprite) {
  ImageBuffer image;
  image.Resize(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) Paint(image, x, y, x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255});
  ASSERT_TRUE(renderer->CreateSpriteFromImage(2, image, -1, false));
  renderer->DrawSpriteRotoZoom(2, 10, 10, 0.0f, 1.0f);  // at its size, top-left at x, y
  // At angle 0 and scale 1 the picture covers x 10 to 13 and y 10 to 11.
  EXPECT_EQ(Screen(10, 10), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Screen(13, 11), (Rgba{0, 255, 0, 255}));
  EXPECT_FALSE(Lit(14, 10));
  EXPECT_FALSE(Lit(10, 12));

  Clear();
  // 90 degrees: the right half (green) turns upwards about the centre (12, 11).
  renderer->DrawSpriteRotoZoom(2, 10, 10, 90.0f, 1.0f);
  // Turned 90 degrees about (12, 11), the picture becomes 2 x 4 over x 11 to 12 and y 9 to 12.
  EXPECT_EQ(Screen(11, 9), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(Screen(11, 12), (Rgba{255, 0, 0, 255}));
  EXPECT_FALSE(Lit(13, 11));

  Clear();
  renderer->DrawSpriteRotoZoom(2, 40, 40, 0.0f, 2.0f);  // 8 x 4 about the same centre
  // Scale 2 about (42, 41) gives x 38 to 45 and y 39 to 42. Red is at the top left, green at the
  // bottom right.
  EXPECT_EQ(Screen(38, 39), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Screen(45, 42), (Rgba{0, 255, 0, 255}));
  EXPECT_FALSE(Lit(46, 41));
}

TEST_F(SpriteGl, AnimationFrames) {
  ImageBuffer image;
  image.Resize(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) Paint(image, x, y, {uint8_t(x / 16 * 60 + 10), uint8_t(y / 16 * 100 + 10), 0, 255});
  ASSERT_TRUE(renderer->CreateSpriteFromImage(4, image, -1, false));
  renderer->DrawAnimFrame(4, 5, 0, 0);  // no frame size yet: nothing
  EXPECT_FALSE(Lit(0, 0));
  renderer->SetSpriteFrameSize(4, 16, 16);
  // A 64-wide picture holds 64 / 16 = 4 frames per row. Frame 5 is therefore column 1, row 1: red
  // 70, green 110, covering x 2 to 17 and y 3 to 18.
  renderer->DrawAnimFrame(4, 5, 2, 3);  // column 1, row 1
  EXPECT_EQ(Screen(2, 3), (Rgba{70, 110, 0, 255}));
  EXPECT_EQ(Screen(17, 18), (Rgba{70, 110, 0, 255}));
  EXPECT_FALSE(Lit(18, 3));
  EXPECT_FALSE(Lit(2, 19));

  Clear();
  renderer->DrawAnimFrameStretched(4, 2, 30, 30, 32, 8);  // column 2, row 0
  // Frame 2 (red 130, green 10) is stretched to 32 x 8, covering x 30 to 61 and y 30 to 37.
  EXPECT_EQ(Screen(30, 30), (Rgba{130, 10, 0, 255}));
  EXPECT_EQ(Screen(61, 37), (Rgba{130, 10, 0, 255}));
  EXPECT_FALSE(Lit(63, 30));
  EXPECT_FALSE(Lit(30, 39));

  Clear();
  renderer->DrawAnimFrameRotoZoom(4, 7, 40, 20, 0.0f, 1.0f);  // column 3, row 1
  // Frame 7 is column 3, row 1: red 190, green 110, with its 16 x 16 area starting at (40, 20).
  EXPECT_EQ(Screen(41, 21), (Rgba{190, 110, 0, 255}));
  EXPECT_EQ(Screen(54, 34), (Rgba{190, 110, 0, 255}));
  EXPECT_FALSE(Lit(57, 21));
}

TEST_F(SpriteGl, RectanglesPixelsAndLines) {
  // A negative size extends left and up from (10, 10): x 6 to 10 and y 8 to 10 light. The colour
  // 0x0000FF shows as red 255.
  renderer->DrawFilledRect(10, 10, -5, -3, 0x0000FF);
  for (int y = 6; y <= 12; ++y)
    for (int x = 4; x <= 12; ++x) EXPECT_EQ(Lit(x, y), x >= 6 && x <= 10 && y >= 8 && y <= 10) << x << "," << y;
  EXPECT_EQ(Screen(6, 8), (Rgba{255, 0, 0, 255}));
  GLfloat colour[4];
  // The GL current colour the draw leaves behind is checked as well as the pixels.
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  EXPECT_FLOAT_EQ(colour[2], 1.0f);
  EXPECT_FLOAT_EQ(colour[3], renderer->globalAlpha);

  Clear();
  renderer->DrawFilledRect(20, 20, 5, 5, renderer->spriteColourKey);  // drawn with alpha 0
  EXPECT_FALSE(Lit(22, 22));
  // Exactly one pixel lights, and its neighbours to the right and below stay dark.
  renderer->DrawPixel(30, 31, 0x00FF00);
  EXPECT_EQ(Screen(30, 31), (Rgba{0, 255, 0, 255}));
  EXPECT_FALSE(Lit(31, 31));
  EXPECT_FALSE(Lit(30, 32));

  Clear();
  // Both end points are drawn: 11 pixels, from x 0 to 10.
  renderer->DrawLine(0, 40, 10, 40, 0xFFFFFF);
  for (int x = 0; x <= 10; ++x) EXPECT_TRUE(Lit(x, 40)) << x;
  EXPECT_FALSE(Lit(11, 40));
  EXPECT_FALSE(Lit(5, 41));
}

TEST_F(SpriteGl, BuiltinFontText) {
  // Font 0's picture is sprite 65504, 128 x 64, which holds 16 x 8 cells of 8 pixels each. 'A'
  // (65) sits in column 65 % 16 = 1, so its uStart is 8 / 128.
  renderer->BuildBuiltinFont(0);
  EXPECT_FLOAT_EQ(renderer->fontScale[0], 4.0f);
  const SpriteRecord& s = renderer->sprites[65504];
  EXPECT_EQ(s.width, 128);
  EXPECT_EQ(s.height, 64);
  EXPECT_FLOAT_EQ(renderer->glyphs[0]['A'].uStart, 8.0f / 128);
  EXPECT_EQ(renderer->GetFontCharSize(0).width, 8);
  EXPECT_EQ(renderer->GetFontCharSize(0).height, 8);
  // Fixed width including the font's scale: 2 cells x 8 pixels x 4 = 64.
  EXPECT_EQ(renderer->GetTextWidth(0, "AB", false), 64);
  EXPECT_EQ(renderer->GetTextWidth(0, "", true), 0);
  // Unscaled "A" at pen 11 (from 10.2): the glyph's top row .###. at cell offset (1, 1).
  renderer->DrawText(0, "A", 10.2f, 4.0f, 0.0f, false, false);
  // The builtin glyphs draw a dark 8, 8, 8 outline around their white pixels.
  EXPECT_EQ(Screen(11 + 1, 5), (Rgba{8, 8, 8, 255}));  // outline
  for (int x = 2; x <= 4; ++x) EXPECT_EQ(Screen(11 + x, 5), (Rgba{255, 255, 255, 255})) << x;
  EXPECT_EQ(Screen(11 + 3, 6), (Rgba{8, 8, 8, 255}));  // the hole of the A
  Clear();
  // Scaled by 4: each glyph pixel is a 4 x 4 block.
  renderer->DrawText(0, "AA", 0.0f, 0.0f, 0.0f, false, true);
  // Glyph pixel (2, 1) of the first A becomes the block starting at (8, 4). The second A starts 8
  // x 4 = 32 pixels further right.
  EXPECT_EQ(Screen(2 * 4, 1 * 4), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(Screen(32 + 2 * 4 + 3, 4 + 3), (Rgba{255, 255, 255, 255}));
  // Font 0 is taken, and the free id given is 31.
  EXPECT_EQ(renderer->FindFreeFontId(), 31);
}

TEST_F(SpriteGl, LoadedFontText) {
  // A 128 x 64 font: 'B' fills columns 2 to 4 of its cell in rows 0 to 7.
  BmpSpec s;
  s.width = 128, s.height = 64;
  s.value = [](int x, int y) -> uint32_t {
    // Cell c is the character code. 'B' (66) is row 4, column 2, so its cell covers x 16 to 23 and
    // y 32 to 39.
    const int c = (y / 8) * 16 + x / 8;
    return c == 'B' && x % 8 >= 2 && x % 8 <= 4 ? 0xFFFFFF : 0x000000;
  };
  ASSERT_TRUE(renderer->LoadFont(3, WriteTempFile("font.bmp", MakeBmp(s)).c_str()));
  EXPECT_FLOAT_EQ(renderer->fontScale[3], 1.0f);
  EXPECT_EQ(renderer->glyphs[3]['B'].firstColumn, 2);
  // The advance is the three lit columns plus one column of spacing.
  EXPECT_EQ(renderer->glyphs[3]['B'].advance, 4);
  EXPECT_EQ(renderer->GetTextWidth(3, "BB", true), 8);
  renderer->DrawText(3, "BB", 20.0f, 10.0f, 0.0f, true, false);
  // Proportional: each B draws its three columns and one of spacing.
  for (int x = 20; x < 28; ++x) EXPECT_EQ(Lit(x, 12), x % 4 != 3) << x;
  EXPECT_FALSE(Lit(28, 12));
  Clear();
  // Without proportional spacing the whole cell is drawn from 20, so the lit columns are 22 to 24
  // and rows 10 to 17.
  renderer->DrawText(3, "B", 20.0f, 10.0f, 0.0f, false, false);  // fixed: the whole cell
  EXPECT_FALSE(Lit(21, 12));
  EXPECT_TRUE(Lit(22, 12));
  EXPECT_TRUE(Lit(24, 17));

  // A file of just "BM" fails, and font 3's sprite, 65504 + 3, is left empty even though the
  // earlier load succeeded.
  EXPECT_FALSE(renderer->LoadFont(3, WriteTempFile("bad.bmp", {'B', 'M'}).c_str()));
  EXPECT_EQ(renderer->sprites[65507].width, 0);
}

TEST_F(SpriteGl, FontNumbersOutsideTheTableAreRefused) {
  EXPECT_FALSE(renderer->LoadFont(32, "font.bmp"));
  EXPECT_FALSE(renderer->LoadFont(-1, "font.bmp"));
  // Font numbers 32 and up, and negative ones, are refused or ignored. Sprite 65504 + 32 = 65536,
  // which a font 32 would use, stays empty.
  renderer->BuildBuiltinFont(32);
  renderer->DrawText(-1, "A", 0, 0, 0, true, true);
  EXPECT_EQ(renderer->GetTextWidth(40, "AB", false), 0);
  EXPECT_EQ(renderer->GetFontCharSize(32).width, 0);
  EXPECT_EQ(renderer->sprites[65536].width, 0);
}
