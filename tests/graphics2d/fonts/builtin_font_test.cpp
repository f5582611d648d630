#include "graphics2d/fonts/builtin_font.h"

#include <gtest/gtest.h>

TEST(BuiltinFont, GlyphsInTheirCellsWithOutline) {
  ImageBuffer image;
  BuiltinFontImage(image);
  ASSERT_EQ(image.width, 128);
  ASSERT_EQ(image.height, 64);
  // Characters 0 to 31 are empty.
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 128; ++x) ASSERT_EQ(image.Pixel(x, y)[3], 0);
  // 'A' is cell column 1, row 4: its top row .###. at glyph offset (1, 1).
  const int32_t ox = 8, oy = 32;
  for (int32_t gx = 1; gx <= 3; ++gx) {
    const uint8_t* p = image.Pixel(ox + 1 + gx, oy + 1);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[3], 255);
  }
  const uint8_t* outline = image.Pixel(ox + 1, oy + 1);  // left of the glyph's first pixel
  EXPECT_EQ(outline[0], 8);
  EXPECT_EQ(outline[3], 255);
  EXPECT_EQ(image.Pixel(ox, oy + 1)[3], 0);      // outside the 5 x 6 glyph: nothing
  EXPECT_EQ(image.Pixel(ox + 3, oy + 2)[0], 8);  // the hole of the A is outline
  // Character 127 is a frame.
  const int32_t fx = 15 * 8, fy = 7 * 8;
  EXPECT_EQ(image.Pixel(fx + 1, fy + 1)[0], 255);
  EXPECT_EQ(image.Pixel(fx + 5, fy + 6)[0], 255);
  EXPECT_EQ(image.Pixel(fx + 3, fy + 3)[3], 0);  // inside the frame, two away from it
}
