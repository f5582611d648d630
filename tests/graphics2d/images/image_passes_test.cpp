/*
 * Checks the in-place passes on ImageBuffer, a grid of four bytes a pixel. Resize keeps its
 * storage when a smaller picture fits, and Clear frees that storage and resets the buffer.
 * ImageSizeAcceptable bounds the sizes a picture may state. The bleed, normal-map and doubling
 * passes each rewrite a buffer in place; the tests build tiny pictures with Set and check single
 * pixels afterwards.
 */
#include "graphics2d/images/image_passes.h"

#include <gtest/gtest.h>

namespace {

void Set(ImageBuffer& image, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint8_t* p = image.Pixel(x, y);
  p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

}  // namespace

TEST(ImageBuffer, ResizeReusesAndNeverShrinks) {
  ImageBuffer image;
  EXPECT_EQ(image.alphaFromFile, 1);
  image.Resize(4, 4);
  // 4 x 4 pixels at four bytes each gives 64 bytes.
  EXPECT_EQ(image.capacity, 64);
  image.Pixel(1, 1)[0] = 9;
  uint8_t* before = image.pixels;
  // 2 x 2 needs only 16 bytes, so the same 64-byte block stays in use and capacity does not drop.
  image.Resize(2, 2);
  EXPECT_EQ(image.pixels, before);
  EXPECT_EQ(image.capacity, 64);
  EXPECT_EQ(image.width, 2);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(image.pixels[i], 0);
  // Clear must put alphaFromFile back to 1 as well as free the pixels, so a reused buffer starts
  // like a new one.
  image.alphaFromFile = 0;
  image.Clear();
  EXPECT_EQ(image.alphaFromFile, 1);
  EXPECT_EQ(image.pixels, nullptr);
  EXPECT_EQ(image.capacity, 0);
}

TEST(ImageBuffer, SizeLimits) {
  EXPECT_TRUE(ImageSizeAcceptable(1, 1));
  // Width 32767 passes and 32768 fails, so the width bound lies between them; a zero side is
  // refused.
  EXPECT_TRUE(ImageSizeAcceptable(32767, 100));
  EXPECT_FALSE(ImageSizeAcceptable(0, 5));
  EXPECT_FALSE(ImageSizeAcceptable(32768, 1));
  EXPECT_FALSE(ImageSizeAcceptable(32767, 32767));  // more bytes than a 32-bit count holds
}

TEST(ImageBleed, AveragesNeighboursInsideBorder) {
  ImageBuffer image;
  image.Resize(4, 4);
  Set(image, 1, 1, 100, 0, 9, 255);
  Set(image, 2, 1, 51, 20, 0, 128);
  Set(image, 0, 2, 255, 255, 255, 255);  // on the border: never counts
  // Worked numbers for (1,2): its counting neighbours are (1,1) and the diagonal (2,1). Red is
  // (100 + 51) / 2 = 75.5, giving 75; green is 20 / 2 = 10; blue is 9 / 2 = 4.5, giving 4, so
  // halves are dropped. Alpha 128 counts like 255, and the transparent pixel keeps alpha 0.
  ImageBleedTransparentPixels(image);
  const uint8_t* p = image.Pixel(1, 2);
  EXPECT_EQ(p[0], 75);
  EXPECT_EQ(p[1], 10);
  EXPECT_EQ(p[2], 4);
  EXPECT_EQ(p[3], 0);
  // (0,1) has only (1,1) as an inner neighbour with alpha, so it takes that 100; counting the
  // white (0,2) would have raised it.
  EXPECT_EQ(image.Pixel(0, 1)[0], 100);  // border pixels take colour from inner neighbours
  EXPECT_EQ(image.Pixel(2, 1)[0], 51);   // opaque pixels stay
}

TEST(ImageBleed, OnlyBorderOpaqueGivesBlack) {
  ImageBuffer image;
  image.Resize(5, 5);
  for (int32_t i = 0; i < 5; ++i) {
    Set(image, i, 0, 200, 200, 200, 255);
    Set(image, i, 4, 200, 200, 200, 255);
    Set(image, 0, i, 200, 200, 200, 255);
    Set(image, 4, i, 200, 200, 200, 255);
  }
  for (int32_t y = 1; y < 4; ++y)
    for (int32_t x = 1; x < 4; ++x) Set(image, x, y, 50, 60, 70, 0);
  // With no counting neighbour, the inner pixels lose their own 50, 60, 70 too and end all zero.
  ImageBleedTransparentPixels(image);
  for (int32_t y = 1; y < 4; ++y)
    for (int32_t x = 1; x < 4; ++x) {
      const uint8_t* p = image.Pixel(x, y);
      EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0);
    }
}

TEST(ImageNormalMap, ConstantHeightPointsStraightUp) {
  ImageBuffer image;
  image.Resize(3, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) Set(image, x, y, 1, 2, 90, static_cast<uint8_t>(x * 10));
  // A flat height has no slope, so every normal is (127, 127, 255); the x * 10 alphas show alpha
  // passes through unchanged.
  ImageMakeNormalMap(image);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      const uint8_t* p = image.Pixel(x, y);
      EXPECT_EQ(p[0], 127);
      EXPECT_EQ(p[1], 127);
      EXPECT_EQ(p[2], 255);
      EXPECT_EQ(p[3], x * 10);
    }
}

TEST(ImageNormalMap, SlopeTiltsAwayFromRise) {
  ImageBuffer image;
  image.Resize(4, 4);
  for (int32_t y = 0; y < 4; ++y) Set(image, 2, y, 0, 0, 255, 255);  // a ridge in column 2
  // Column 2 differs from its zero neighbours in every channel, so the pixels beside it see a
  // slope only along x.
  ImageMakeNormalMap(image);
  EXPECT_LT(image.Pixel(1, 1)[0], 127);  // rises to the right: x component negative
  EXPECT_GT(image.Pixel(3, 1)[0], 127);
  EXPECT_EQ(image.Pixel(1, 1)[1], 127);  // no change along y
}

TEST(ImageScale2x, EveryPixelBecomesABlock) {
  ImageBuffer image;
  image.Resize(2, 1);
  Set(image, 0, 0, 1, 2, 3, 4);
  Set(image, 1, 0, 5, 6, 7, 8);
  // Both sides double, and result pixel (x,y) comes from (x/2, y/2): (1,1) from (0,0), and both
  // (2,0) and (3,1) from (1,0).
  ImageScale2x(image);
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.Pixel(1, 1)[0], 1);
  EXPECT_EQ(image.Pixel(2, 0)[3], 8);
  EXPECT_EQ(image.Pixel(3, 1)[2], 7);
}
