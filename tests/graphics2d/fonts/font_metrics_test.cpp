#include "graphics2d/fonts/font_metrics.h"

#include <gtest/gtest.h>


namespace {

// Fills columns first..last of the cell of character c (cells of cw x ch).
void Glyph(ImageBuffer& image, int32_t c, int32_t cw, int32_t ch, int32_t first, int32_t last) {
  const int32_t ox = (c % 16) * cw, oy = (c / 16) * ch;
  for (int32_t x = first; x <= last; ++x) image.Pixel(ox + x, oy + ch / 2)[3] = 200;
}

}  // namespace

TEST(FontLayout, CellsFromPictureShape) {
  struct Case {
    int32_t w, h, count, cw, ch;
  } cases[] = {{128, 64, 128, 8, 8}, {256, 256, 128, 16, 32}, {64, 128, 256, 4, 8}, {256, 512, 256, 16, 32}};
  for (const Case& c : cases) {
    const FontLayout l = FontLayoutOf(c.w, c.h);
    EXPECT_EQ(l.count, c.count);
    EXPECT_EQ(l.cellWidth, c.cw);
    EXPECT_EQ(l.cellHeight, c.ch);
  }
}

TEST(FontMetrics, ColumnsGiveFirstColumnAndAdvance) {
  ImageBuffer image;
  image.Resize(128, 64);
  Glyph(image, 'A', 8, 8, 2, 4);
  Glyph(image, 'W', 8, 8, 0, 7);
  Glyph(image, 'j', 8, 8, 1, 3);
  Glyph(image, ' ', 8, 8, 5, 5);  // the space's own cell is not empty
  GlyphMetrics g[256] = {};
  FontScanMetrics(image, g);
  EXPECT_EQ(g['A'].firstColumn, 2);
  EXPECT_EQ(g['A'].advance, 4);  // three columns and one of spacing
  EXPECT_FLOAT_EQ(g['A'].uStart, (8 + 2) / 128.0f);
  EXPECT_FLOAT_EQ(g['A'].uEnd, (8 + 2 + 4) / 128.0f);
  EXPECT_EQ(g['W'].advance, 8);  // no room for spacing
  // An empty cell: advance of the cell, nothing drawn.
  EXPECT_EQ(g['B'].firstColumn, 0);
  EXPECT_EQ(g['B'].advance, 8);
  EXPECT_FLOAT_EQ(g['B'].uStart, g['B'].uEnd);
  // The space takes the advance of 'j'; its first column stays its own.
  EXPECT_EQ(g[' '].advance, g['j'].advance);
  EXPECT_EQ(g[' '].firstColumn, 5);
  EXPECT_FLOAT_EQ(g[' '].uStart, 0.0f);
  EXPECT_FLOAT_EQ(g[' '].uEnd, g['j'].uEnd - g['j'].uStart);
  // 128 characters: copied to 128..255, the space's copy keeping its scanned metrics.
  EXPECT_EQ(g[200].advance, g[72].advance);
  EXPECT_FLOAT_EQ(g[200].uStart, g[72].uStart);
  EXPECT_EQ(g[160].advance, 2);
  EXPECT_EQ(g[160].firstColumn, 5);
}

TEST(FontMetrics, TallPictureHas256Characters) {
  ImageBuffer image;
  image.Resize(64, 128);
  Glyph(image, 200, 4, 8, 1, 2);
  GlyphMetrics g[256] = {};
  FontScanMetrics(image, g);
  EXPECT_EQ(g[200].firstColumn, 1);
  EXPECT_EQ(g[200].advance, 3);
  EXPECT_EQ(g[72].advance, 4);  // empty: the cell width
}
