// Picture files made by the tests themselves: BMP bytes written by hand, PNG
// and JPEG files through libpng and libjpeg, saved in the test's TMPDIR or
// handed out as memory files.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct BmpSpec {
  int bits = 24;
  int width = 1;
  int height = 1;
  bool topFirst = false;  // negative height, rows stored top first
  bool core = false;      // 12-byte header
  std::vector<uint32_t> palette;  // 0xRRGGBB entries
  // Palette index (up to 8 bits), the 16-bit word, or 0xRRGGBB.
  std::function<uint32_t(int x, int y)> value;
};
Bytes MakeBmp(const BmpSpec& spec);

// 8-bit samples per channel unless depth says 16 (then each sample is two
// bytes, big-endian, as PNG stores them) or fewer bits for grey and palette.
struct PngSpec {
  int width = 1;
  int height = 1;
  int colourType = 2;  // PNG_COLOR_TYPE_*
  int depth = 8;
  Bytes rows;          // packed rows, as libpng takes them
  std::vector<uint32_t> palette;  // 0xRRGGBB
  Bytes transparency;             // tRNS alphas of palette entries
  bool interlaced = false;        // Adam7
};
Bytes MakePng(const PngSpec& spec);

// channels 1 (grey) or 3 (RGB); pixels row by row.
Bytes MakeJpeg(int width, int height, int channels, const Bytes& pixels, int quality = 100,
               bool progressive = false);
// libjpeg's own decode of a JPEG file in its stored colours (grey or RGB, no
// fancy upsampling, as the reader asks): channels bytes a pixel, row by row.
Bytes DecodeJpegPlain(const Bytes& file, int& width, int& height, int& channels);

// Writes the bytes to a new file in the test's TMPDIR and returns its path.
std::string WriteTempFile(const std::string& leaf, const Bytes& bytes);

// Registers the bytes as a memory file for as long as the object lives.
struct MemoryFixture {
  explicit MemoryFixture(const Bytes& bytes);
  ~MemoryFixture();
  Bytes data;
  std::string name;
};
