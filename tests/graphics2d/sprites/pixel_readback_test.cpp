// Pixel read-back, collision and grabbing on a real GL context.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/graphics2d/gl_renderer_fixture.h"
#include "graphics2d/images/image_readers.h"
#include "graphics2d/sprites/sprite_commands.h"
#include "graphics2d/sprites/texture_state.h"

namespace {

using PixelReadback = GlRendererTest;

TEST_F(PixelReadback, ScreenPixelFollowsTheOrientation) {
  r->DrawFilledRect(0, 0, 1, 1, 0x0000FF);
  EXPECT_EQ(r->ReadScreenPixel(0, 0), 0x0000FFu);
  EXPECT_EQ(WindowPixel(0, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(r->ReadScreenPixel(5, 5), 0u);

  // Orientation 2: logical (0, 0) is window pixel (W - 1, H - 1).
  r->orientation = 2;
  r->SetViewport2D(0, 0, 0, 0, 1.0f);
  r->DrawFilledRect(0, 0, 1, 1, 0x00FF00);
  EXPECT_EQ(WindowPixel(W - 1, H - 1) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(r->ReadScreenPixel(0, 0), 0x00FF00u);
  r->orientation = 1;
  r->SetViewport2D(0, 0, 0, 0, 1.0f);
  r->DrawFilledRect(3, 7, 1, 1, 0xFF0000);
  EXPECT_EQ(WindowPixel(W - 1 - 7, 3) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(r->ReadScreenPixel(3, 7), 0xFF0000u);
}

TEST_F(PixelReadback, CollisionTable) {
  ImageBuffer image;
  // Sprite 1: 8 x 8, only the left half opaque. Sprite 2: 8 x 8 opaque.
  // Sprite 3: 8 x 8 with one opaque pixel at (7, 7).
  Picture(image, 8, 8, 0xFFFFFF, [](int32_t x, int32_t) { return x >= 4; });
  ASSERT_TRUE(r->CreateSpriteFromImage(1, image, -1, false));
  MakeSprite(2, 8, 8, 0xFFFFFF);
  Picture(image, 8, 8, 0xFFFFFF, [](int32_t x, int32_t y) { return !(x == 7 && y == 7); });
  ASSERT_TRUE(r->CreateSpriteFromImage(3, image, -1, false));
  struct Case {
    int32_t a, xa, ya, b, xb, yb;
    bool hit;
  } cases[] = {
      {2, 0, 0, 2, 8, 0, false},   // touching along an edge
      {2, 0, 0, 2, 0, 8, false},   // touching along the bottom
      {2, 0, 0, 2, 7, 7, true},    // one shared corner pixel
      {1, 0, 0, 2, 4, 0, false},   // only where sprite 1 is transparent
      {1, 0, 0, 2, 3, 0, true},    // one column of sprite 1's opaque half
      {3, 0, 0, 2, 7, 7, true},    // the one opaque pixel of sprite 3
      {3, 0, 0, 2, -1, 7, false},  // overlap misses it
      {2, 0, 0, 9, 0, 0, false},   // a free sprite
  };
  for (const Case& c : cases)
    EXPECT_EQ(r->SpriteCollide(c.a, c.b, c.xa, c.ya, c.xb, c.yb), c.hit)
        << c.a << "@" << c.xa << "," << c.ya << " vs " << c.b << "@" << c.xb << "," << c.yb;
  EXPECT_EQ(SpriteCollide(3, 0, 0, 2, 7, 7), 1);
}

TEST_F(PixelReadback, AnimationFramesUseOnlyTheirOwnPixels) {
  // A strip of 4 x 2 frames of 4 x 4; only frame 5 (column 1, row 1) is opaque.
  ImageBuffer image;
  Picture(image, 16, 8, 0xFFFFFF, [](int32_t x, int32_t y) { return !(x >= 4 && x < 8 && y >= 4); });
  ASSERT_TRUE(r->CreateSpriteFromImage(10, image, -1, false));
  r->SetSpriteFrameSize(10, 4, 4);
  MakeSprite(11, 4, 4, 0xFFFFFF);
  EXPECT_TRUE(r->AnimCollide(10, 5, 100, 100, 11, 0, 102, 102));
  EXPECT_FALSE(r->AnimCollide(10, 4, 100, 100, 11, 0, 102, 102));
  EXPECT_FALSE(r->AnimCollide(10, 5, 100, 100, 11, 0, 104, 100));
  // A frame number the sprite does not have is refused by the command.
  Engine().lastErrorCode = 0;
  EXPECT_EQ(SpriteAnimCollide(10, 8, 100, 100, 11, 0, 102, 102), 0);
  EXPECT_EQ(Engine().lastErrorCode, 7);
}

TEST_F(PixelReadback, GrabSizesAndLayout) {
  // Logical pixel (3, 13) is the grab's bottom-left: texture row 0, column 0.
  r->DrawFilledRect(3, 13, 1, 1, 0x00FF00);
  r->DrawFilledRect(22, 4, 1, 1, 0xFF0000);
  ASSERT_TRUE(r->GrabScreenRect(5, 3, 4, 20, 10));
  const SpriteRecord& s = r->sprites[5];
  EXPECT_EQ(s.textureWidth, 32);
  EXPECT_EQ(s.textureHeight, 16);
  EXPECT_FLOAT_EQ(s.uExtent, 0.625f);
  EXPECT_FLOAT_EQ(s.vExtent, 0.625f);
  TextureBind(s.texture);
  uint32_t texels[32 * 16];
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  EXPECT_EQ(texels[0] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(texels[9 * 32 + 19] & 0xFFFFFF, 0xFF0000u);  // logical (22, 4): row 9, column 19

  // The same size again reuses the texture.
  const uint32_t name = s.texture;
  r->GrabScreenRect(5, 0, 0, 17, 9);
  EXPECT_EQ(r->sprites[5].texture, name);
  // An empty rectangle frees the sprite.
  r->GrabScreenRect(5, 0, 0, 0, 9);
  EXPECT_EQ(r->sprites[5].width, 0);
}

TEST_F(PixelReadback, TurnedGrabKeepsTheLogicalLayout) {
  for (int32_t turn : {1, 2, 3}) {
    r->orientation = turn;
    r->SetViewport2D(0, 0, 0, 0, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    r->DrawFilledRect(10, 20, 1, 1, 0x0000FF);
    r->DrawFilledRect(14, 20, 1, 1, 0x00FF00);
    r->DrawFilledRect(10, 22, 1, 1, 0xFF0000);
    r->GrabScreenRect(6, 10, 20, 5, 3);
    ImageBuffer back;
    ASSERT_TRUE(r->ReadSpritePixels(6, back));
    ASSERT_EQ(back.width, 5);
    ASSERT_EQ(back.height, 3);
    EXPECT_EQ(back.Pixel(0, 0)[0], 255) << turn;
    EXPECT_EQ(back.Pixel(4, 0)[1], 255) << turn;
    EXPECT_EQ(back.Pixel(0, 2)[2], 255) << turn;
    EXPECT_EQ(back.Pixel(2, 1)[0] + back.Pixel(2, 1)[1] + back.Pixel(2, 1)[2], 0) << turn;
  }
}

TEST_F(PixelReadback, ScreenshotIsAnRgbaPngOfTheDrawnPixels) {
  for (int32_t i = 0; i < 40; ++i)
    r->DrawFilledRect(i * 20, (i * 37) % 460, 20, 20, 0x102030u * static_cast<uint32_t>(i + 1) & 0xFFFFFF);
  std::vector<uint32_t> drawn(W * H);
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
  MakeSprite(4, 2, 2, 0xFFFFFF);
  int32_t used = 0;
  for (int32_t id = 0; id < kSpriteIds; ++id) used += r->sprites[id].width > 0;

  Engine().lastErrorCode = 0;
  GfxSaveScreenshot(DynString("screenie.png"));
  EXPECT_EQ(Engine().lastErrorCode, 0);
  std::ifstream in("screenie.png", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.find("bKGD"), std::string::npos);
  EXPECT_EQ(bytes[24], 8);
  EXPECT_EQ(bytes[25], 6);
  ImageBuffer png;
  ASSERT_TRUE(ImageReadPng(png, "screenie.png", -1));
  ASSERT_EQ(png.width, W);
  ASSERT_EQ(png.height, H);
  int32_t differing = 0;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      const uint8_t* p = png.Pixel(x, y);
      uint32_t c = p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
      differing += c != drawn[(H - 1 - y) * W + x];
    }
  EXPECT_EQ(differing, 0);
  int32_t after = 0;
  for (int32_t id = 0; id < kSpriteIds; ++id) after += r->sprites[id].width > 0;
  EXPECT_EQ(after, used);
  std::remove("screenie.png");
}

TEST_F(PixelReadback, SavingAFreeSpriteWritesNothing) {
  Engine().lastErrorCode = 0;
  SpriteSave(DynString("free.png"), 77);
  EXPECT_EQ(Engine().lastErrorCode, 3);
  std::ifstream in("free.png");
  EXPECT_FALSE(in.good());
}

}  // namespace
