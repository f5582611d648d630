/*
 * Turns the packed glyph table into the built-in font picture. Each word holds one 5 x 6 glyph.
 * BuiltinFontImage places characters 32 to 127 into 8 x 8 cells of a 128 x 64 picture, with glyph
 * pixels white and pixels beside them a faint grey.
 */
#include "graphics2d/fonts/builtin_font.h"

// Narrow glyphs, mostly in the middle three columns; row 5 holds descenders.
const uint32_t BuiltinFontBits[96] = {
    0x00000000, 0x00401084, 0x0000014A, 0x00A729CA, 0x006610CC, 0x00811102,
    0x00C51144, 0x00000084, 0x00821088, 0x00221082, 0x00051140, 0x00023880,
    0x00220000, 0x00003800, 0x00400000, 0x00211108, 0x00E5294E, 0x00E210C4,
    0x00E1390E, 0x00E4310E, 0x0084394A, 0x00E4384E, 0x00E5384E, 0x0042210E,
    0x00E5394E, 0x00E4394E, 0x00020080, 0x00220080, 0x00820888, 0x000701C0,
    0x00222082, 0x0040110E, 0x00C1294E, 0x00A5394E, 0x00651946, 0x00C1084C,
    0x00652946, 0x00E1184E, 0x0021184E, 0x00C5284C, 0x00A5394A, 0x00E2108E,
    0x00452108, 0x00A5194A, 0x00E10842, 0x00A539CA, 0x00A52946, 0x00452944,
    0x00211946, 0x00C32944, 0x00A51946, 0x0064104C, 0x0042108E, 0x00E5294A,
    0x0045294A, 0x00A7394A, 0x00A5114A, 0x0042114A, 0x00E1110E, 0x00610846,
    0x00841042, 0x00C4210C, 0x00000144, 0x00E00000, 0x00000082, 0x00C52980,
    0x006528C2, 0x00C10980, 0x00C52988, 0x00C13880, 0x00423888, 0x0C862980,
    0x00A528C2, 0x00421004, 0x08A42008, 0x00A51942, 0x00E21086, 0x00A539C0,
    0x00A528C0, 0x00452880, 0x042328C0, 0x10862980, 0x00211940, 0x00641980,
    0x008211C4, 0x00C52940, 0x00452940, 0x00A72940, 0x00A21140, 0x0C862940,
    0x00E121C0, 0x00821888, 0x00421084, 0x00223082, 0x00043840, 0x3F18C63F,
};

namespace {

constexpr int32_t kGlyphColumns = 5;
constexpr int32_t kGlyphRows = 6;

// Reads bit gy * 5 + gx, so row 2, column 3 is bit 13. Coordinates outside the glyph read as
// clear, so the outline test needs no edge cases.
bool GlyphBit(uint32_t word, int32_t gx, int32_t gy) {
  if (gx < 0 || gx >= kGlyphColumns || gy < 0 || gy >= kGlyphRows) return false;
  return (word >> (gy * kGlyphColumns + gx)) & 1u;
}

}  // namespace

void BuiltinFontImage(ImageBuffer& image) {
  image.Resize(128, 64);
  for (int32_t i = 0; i < 96; ++i) {
    const uint32_t word = BuiltinFontBits[i];
    // Example: i = 33, character 65, lands at cellX = 8, cellY = 32, which is grid row 4 and
    // column 1.
    const int32_t cellX = (i % 16) * 8, cellY = (2 + i / 16) * 8;
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 8; ++x) {
        // The glyph sits one pixel in from the cell's top-left, leaving a margin for the outline.
        const int32_t gx = x - 1, gy = y - 1;
        uint8_t* p = image.Pixel(cellX + x, cellY + y);
        uint8_t value = 0;
        if (GlyphBit(word, gx, gy))
          value = 255;
        else if (GlyphBit(word, gx - 1, gy) || GlyphBit(word, gx + 1, gy) || GlyphBit(word, gx, gy - 1) ||
                 GlyphBit(word, gx, gy + 1))
          value = 8;
        // Pixels that are neither set nor beside a set pixel keep whatever Resize left in them.
        if (value) {
          p[0] = p[1] = p[2] = value;
          p[3] = 255;
        }
      }
    }
  }
}
