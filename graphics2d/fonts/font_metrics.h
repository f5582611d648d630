// The per-character metrics of a font picture, scanned once when a font loads.
#pragma once
#include <cstdint>

#include "graphics2d/images/image_buffer.h"
#include "graphics2d/renderer_records.h"

// Layout of a font picture: 16 cells per row; 128 characters in 8 rows when the
// picture is at least as wide as high, else 256 characters in 16 rows.
struct FontLayout {
  int32_t count;       // characters in the picture
  int32_t rows;        // rows of cells
  int32_t cellWidth;   // width / 16
  int32_t cellHeight;  // height / rows
};
FontLayout FontLayoutOf(int32_t width, int32_t height);

// Fills the 256 metrics of a font from its picture: per cell the columns that
// hold a pixel with alpha not 0 give the first column and the advance; the
// space takes the advance of 'j'; a 128-character font copies its metrics to
// the codes 128 to 255.
void FontScanMetrics(const ImageBuffer& picture, GlyphMetrics glyphs[256]);
