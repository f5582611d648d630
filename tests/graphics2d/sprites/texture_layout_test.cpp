/*
 * Tests the texture-layout helpers without a GL context: the power-of-two side chosen for a size,
 * how TexturePadImage copies a rectangle of a picture upside down into the lower left of a larger
 * transparent buffer, and the levels MipChainBuild hands to a callback. Fill gives each pixel red
 * x, green y and blue 7, so copied and averaged values can be traced by hand. Record collects the
 * callback's levels in a list for checking.
 */
#include "graphics2d/sprites/texture_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void Fill(ImageBuffer& image, int32_t w, int32_t h) {
  image.Resize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = image.Pixel(x, y);
      p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 7, p[3] = 255;
    }
}

struct Level {
  int32_t level, w, h;
  std::vector<uint8_t> pixels;
};

// The context is the vector of levels. Each level's bytes are copied at once, so all levels can be
// checked after MipChainBuild returns.
void Record(void* context, int32_t level, int32_t w, int32_t h, const uint8_t* pixels) {
  static_cast<std::vector<Level>*>(context)->push_back({level, w, h, std::vector<uint8_t>(pixels, pixels + w * h * 4)});
}

}  // namespace

TEST(TextureLayout, SideIsPowerOfTwoFromSixteen) {
  // The smallest power of two not below the side, but never below 16: for example, 10 gives 16 and
  // 1025 gives 2048.
  const int32_t cases[][2] = {{1, 16}, {8, 16}, {16, 16}, {17, 32}, {40, 64}, {10, 16}, {1024, 1024}, {1025, 2048}};
  for (const auto& c : cases) EXPECT_EQ(TextureSideFor(c[0]), c[1]) << c[0];
}

TEST(TextureLayout, PictureSitsFlippedInLowerLeftCorner) {
  ImageBuffer image, padded;
  Fill(image, 40, 10);
  TexturePadImage(image, 0, 0, 40, 10, 64, 16, padded);
  ASSERT_EQ(padded.width, 64);
  ASSERT_EQ(padded.height, 16);
  // Picture row 0 is texture row h - 1; the bottom row is texture row 0.
  EXPECT_EQ(0, std::memcmp(padded.Pixel(0, 9), image.Pixel(0, 0), 40 * 4));
  EXPECT_EQ(0, std::memcmp(padded.Pixel(0, 0), image.Pixel(0, 9), 40 * 4));
  // Columns past the picture's 40 and rows past its 10 are transparent.
  EXPECT_EQ(padded.Pixel(40, 0)[3], 0);
  EXPECT_EQ(padded.Pixel(0, 10)[3], 0);
}

TEST(TextureLayout, NegativeOriginLeavesTransparentBorder) {
  ImageBuffer image, padded;
  Fill(image, 12, 12);
  // The rectangle starts at picture (-3, -2) and is 6 x 5 in a 16 x 16 buffer. Columns 0 to 2 and
  // texture rows 3 and 4 cover picture coordinates below zero and stay transparent. Texture row =
  // 2 - picture y.
  TexturePadImage(image, -3, -2, 6, 5, 16, 16, padded);
  for (int32_t r = 0; r < 16; ++r)
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(padded.Pixel(x, r)[3], 0) << x << "," << r;
  for (int32_t x = 0; x < 16; ++x) {
    EXPECT_EQ(padded.Pixel(x, 3)[3], 0);
    EXPECT_EQ(padded.Pixel(x, 4)[3], 0);
  }
  EXPECT_EQ(0, std::memcmp(padded.Pixel(3, 2), image.Pixel(0, 0), 4));
  EXPECT_EQ(0, std::memcmp(padded.Pixel(5, 0), image.Pixel(2, 2), 4));
  EXPECT_EQ(padded.Pixel(6, 0)[3], 0);  // beyond w
}

TEST(TextureLayout, RectangleBeyondPictureCopiesNothing) {
  ImageBuffer image, padded;
  Fill(image, 4, 4);
  // The rectangle starts at x 10, past the 4-wide picture, so no pixel is copied.
  TexturePadImage(image, 10, 0, 3, 4, 16, 16, padded);
  for (int32_t r = 0; r < 16; ++r)
    for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(padded.Pixel(x, r)[3], 0);
}

TEST(TextureLayout, MipChainOfSquareTextureRunsToOnePixel) {
  ImageBuffer padded;
  Fill(padded, 16, 16);
  std::vector<Level> levels;
  MipChainBuild(padded, Record, &levels);
  ASSERT_EQ(levels.size(), 5u);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(levels[i].level, i);
    EXPECT_EQ(levels[i].w, 16 >> i);
    EXPECT_EQ(levels[i].h, 16 >> i);
  }
  // Level 1 from level 0: red is x, green is y.
  auto px = [&](int32_t lv, int32_t x, int32_t r, int c) { return levels[lv].pixels[(r * levels[lv].w + x) * 4 + c]; };
  // Inner pixel (0, 0): (4 s0 + 2 s1 + 2 s2 + s3) / 9 with the lower samples from row 2r + 2.
  EXPECT_EQ(px(1, 0, 0, 0), (4 * 0 + 2 * 1 + 2 * 1 + 0) / 9);
  EXPECT_EQ(px(1, 3, 2, 1), (4 * 4 + 2 * 4 + 2 * 6 + 6) / 9);
  EXPECT_EQ(px(1, 3, 2, 0), (4 * 6 + 2 * 7 + 2 * 7 + 6) / 9);
  // Right column: (2 s0 + the sample two rows down) / 3; top-right corner of the last row: s0.
  EXPECT_EQ(px(1, 7, 3, 1), (2 * 6 + 8) / 3);
  EXPECT_EQ(px(1, 2, 7, 0), (2 * 4 + 5) / 3);
  // Pixel (7, 7) has no neighbours to mix with and takes sample (14, 14) alone.
  EXPECT_EQ(px(1, 7, 7, 0), 14);
  EXPECT_EQ(px(1, 7, 7, 1), 14);
  // Blue is 7 everywhere, so every weighted average stays 7.
  EXPECT_EQ(px(1, 5, 5, 2), 7);
  // The last level is pixel (0, 0) of the 2 x 2 level.
  EXPECT_EQ(px(4, 0, 0, 0), px(3, 0, 0, 0));
}

TEST(TextureLayout, MipChainHalvesLongerSideFirst) {
  ImageBuffer padded;
  Fill(padded, 64, 16);
  std::vector<Level> levels;
  MipChainBuild(padded, Record, &levels);
  ASSERT_EQ(levels.size(), 5u);
  // The 64 x 16 source is halved along its width twice, so the first level handed over is already
  // 16 x 16.
  EXPECT_EQ(levels[0].w, 16);
  EXPECT_EQ(levels[0].h, 16);
  // Two halvings of the width: ((x0 + x1) >> 1 + (x2 + x3) >> 1) >> 1 along each row.
  EXPECT_EQ(levels[0].pixels[(3 * 16 + 5) * 4 + 0], (((20 + 21) >> 1) + ((22 + 23) >> 1)) >> 1);
  EXPECT_EQ(levels[0].pixels[(3 * 16 + 5) * 4 + 1], 3);

  Fill(padded, 16, 64);
  levels.clear();
  MipChainBuild(padded, Record, &levels);
  ASSERT_EQ(levels.size(), 5u);
  // A tall source is halved along its height in the same way, so green at (3, 5) averages rows 20
  // to 23.
  EXPECT_EQ(levels[0].pixels[(5 * 16 + 3) * 4 + 1], (((20 + 21) >> 1) + ((22 + 23) >> 1)) >> 1);
}
