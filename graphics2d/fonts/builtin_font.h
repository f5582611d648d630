// The built-in font: 96 characters (32 to 127) of 5 x 6 pixels, drawn into a
// 128 x 64 font picture when no font file is available.
#pragma once
#include <cstdint>

#include "graphics2d/images/image_buffer.h"

// One word per character 32 to 127: bit (row x 5 + column) set means the pixel
// belongs to the glyph, row 0 at the top, column 0 at the left.
extern const uint32_t BuiltinFontBits[96];

// Draws the built-in font picture: 16 x 8 cells of 8 x 8 pixels, character c in
// the cell of c in the 16-column grid, white glyphs with a dark outline.
void BuiltinFontImage(ImageBuffer& image);
