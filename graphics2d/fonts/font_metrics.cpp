/*
 * Derives a font picture's grid and per-character extents. FontLayoutOf picks 128 characters in 8
 * rows for a picture at least as wide as tall, else 256 in 16 rows. FontScanMetrics walks that
 * grid and finds each cell's outermost columns with non-zero alpha, giving the advance and the u
 * range that proportional text uses.
 */
#include "graphics2d/fonts/font_metrics.h"

#include "graphics2d/sprites/texture_layout.h"

// Example: 256 x 128 gives 128 characters of 16 x 16; 128 x 256 gives 256 characters of 8 x 16.
FontLayout FontLayoutOf(int32_t width, int32_t height) {
  const bool wide = width >= height;
  const int32_t rows = wide ? 8 : 16;
  return {wide ? 128 : 256, rows, width / 16, height / rows};
}

namespace {

bool ColumnHasPixel(const ImageBuffer& picture, int32_t x, int32_t oy, int32_t cellHeight) {
  for (int32_t y = 0; y < cellHeight; ++y)
    if (picture.Pixel(x, oy + y)[3] != 0) return true;
  return false;
}

}  // namespace

void FontScanMetrics(const ImageBuffer& picture, GlyphMetrics glyphs[256]) {
  const FontLayout layout = FontLayoutOf(picture.width, picture.height);
  const int32_t cw = layout.cellWidth, ch = layout.cellHeight;
  const float texW = static_cast<float>(TextureSideFor(picture.width));
  for (int32_t c = 0; c < layout.count; ++c) {
    const int32_t ox = (c % 16) * cw, oy = (c / 16) * ch;
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < cw && first < 0; ++x)
      if (ColumnHasPixel(picture, ox + x, oy, ch)) first = x;
    for (int32_t x = cw - 1; first >= 0 && x >= first && last < 0; --x)
      if (ColumnHasPixel(picture, ox + x, oy, ch)) last = x;
    GlyphMetrics& g = glyphs[c];
    int32_t drawn = 0;
    if (first >= 0) {
      const int32_t w = last - first + 1;
      g.firstColumn = static_cast<uint8_t>(first);
      // One column of spacing when the cell has room for it.
      drawn = w + (first + w < cw ? 1 : 0);
      g.advance = static_cast<uint8_t>(drawn);
    } else {
      // An empty cell advances a full cell and draws nothing: uStart equals uEnd.
      first = 0;
      g.firstColumn = 0;
      g.advance = static_cast<uint8_t>(cw);
    }
    g.uStart = static_cast<float>(ox + first) / texW;
    g.uEnd = static_cast<float>(ox + first + drawn) / texW;
    if (c == 'j') {
      // The space is as wide as 'j', whatever its own cell holds.
      glyphs[32].advance = g.advance;
      glyphs[32].uStart = 0.0f;
      glyphs[32].uEnd = g.uEnd - g.uStart;
    }
    // A 128-character font repeats its metrics for bytes 128 to 255, because text widths index the
    // table by raw byte.
    if (layout.count == 128) glyphs[c + 128] = g;
  }
}
