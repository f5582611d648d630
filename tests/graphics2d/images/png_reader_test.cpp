/*
 * Checks ImageReadPng on files that MakePng builds from a PngSpec. Every colour type is spread to
 * four bytes a pixel. The colour key turns matching RGB and palette pixels into all-zero
 * transparent ones, and alphaFromFile tells whether alpha came from the file. Grey with alpha is
 * refused, damaged files fail both from disk and through memory names, and a size stated in a
 * header must not be allocated unless the data backs it. zlib's crc32 lets a test edit a header
 * and keep its checksum valid.
 */
#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstring>

#include "graphics2d/images/image_readers.h"
#include "image_fixtures.h"
#include "runtime/files/file_stream.h"
#include "tests/support/memory_rise.h"

namespace {

// Builds a spec for RGB rows of three bytes a pixel.
PngSpec Rgb(int width, int height, const Bytes& rgb) {
  PngSpec s;
  s.width = width, s.height = height, s.colourType = PNG_COLOR_TYPE_RGB, s.rows = rgb;
  return s;
}

// Every call writes the same temporary name, so each file replaces the one before it.
std::string Save(const PngSpec& spec) { return WriteTempFile("p.png", MakePng(spec)); }

void ExpectPixel(const ImageBuffer& image, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t* p = image.Pixel(x, y);
  EXPECT_EQ(p[0], r) << x << "," << y;
  EXPECT_EQ(p[1], g) << x << "," << y;
  EXPECT_EQ(p[2], b) << x << "," << y;
  EXPECT_EQ(p[3], a) << x << "," << y;
}

}  // namespace

TEST(PngReader, RgbWithColourKey) {
  // Pixel (0,0) is 255, 0, 128, the colour of key 0x8000FF read with red in the low byte.
  const std::string path = Save(Rgb(2, 2, {255, 0, 128, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  ImageBuffer image;
  ASSERT_TRUE(ImageReadPng(image, path.c_str(), 0x8000FF));
  EXPECT_EQ(image.alphaFromFile, 0);
  // The keyed pixel loses its colour too and becomes 0, 0, 0, 0. The file has no alpha of its own,
  // so alphaFromFile is 0.
  ExpectPixel(image, 0, 0, 0, 0, 0, 0);
  ExpectPixel(image, 1, 0, 1, 2, 3, 255);
  ExpectPixel(image, 1, 1, 7, 8, 9, 255);
}

TEST(PngReader, RowsOfEveryWidthSpreadToFourBytesWithTheKey) {
  // Widths around the four pixels taken at a time, the key at every place in
  // a group, plain and interlaced; grey keeps no key.
  const uint32_t key = 0x8000FF;
  for (bool interlaced : {false, true}) {
    for (int width : {1, 3, 4, 5, 8, 9, 13}) {
      const int height = 3;
      Bytes rgb, grey;
      for (int i = 0; i < width * height; ++i) {
        // Keying every third pixel puts the keyed pixels at every place modulo 4 across these
        // widths, since 3 and 4 share no factor.
        const bool keyed = i % 3 == 1;
        // Keyed pixels hold 255, 0, 128; the other pixels use products that wrap at 256.
        rgb.push_back(keyed ? 0xFF : static_cast<uint8_t>(i * 7));
        rgb.push_back(keyed ? 0x00 : static_cast<uint8_t>(i * 11 + 1));
        rgb.push_back(keyed ? 0x80 : static_cast<uint8_t>(i * 13 + 2));
        grey.push_back(static_cast<uint8_t>(i * 17));
      }
      PngSpec colour = Rgb(width, height, rgb);
      colour.interlaced = interlaced;
      PngSpec plain;
      plain.width = width, plain.height = height, plain.colourType = PNG_COLOR_TYPE_GRAY, plain.rows = grey;
      plain.interlaced = interlaced;
      ImageBuffer image, greyImage;
      ASSERT_TRUE(ImageReadPng(image, Save(colour).c_str(), key));
      ASSERT_TRUE(ImageReadPng(greyImage, WriteTempFile("g.png", MakePng(plain)).c_str(), key));
      for (int i = 0; i < width * height; ++i) {
        const int x = i % width, y = i / width;
        if (i % 3 == 1)
          ExpectPixel(image, x, y, 0, 0, 0, 0);
        else
          ExpectPixel(image, x, y, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255);
        // Grey pixels are never keyed, so they always come back opaque.
        ExpectPixel(greyImage, x, y, grey[i], grey[i], grey[i], 255);
      }
    }
  }
}

TEST(PngReader, GreyHasNoKeyTest) {
  PngSpec s;
  s.width = 2, s.colourType = PNG_COLOR_TYPE_GRAY, s.rows = {0x50, 0x90};
  const std::string path = Save(s);
  ImageBuffer image;
  // Key 0x505050 equals the first grey pixel exactly, yet that pixel stays opaque: the key does
  // not touch grey files.
  ASSERT_TRUE(ImageReadPng(image, path.c_str(), 0x505050));
  EXPECT_EQ(image.alphaFromFile, 0);
  ExpectPixel(image, 0, 0, 0x50, 0x50, 0x50, 255);
  ExpectPixel(image, 1, 0, 0x90, 0x90, 0x90, 255);
}

TEST(PngReader, GreyOfOneBitIsExpanded) {
  PngSpec s;
  // 0xA0 is the bits 1010 0000; the first three give white, black, white.
  s.width = 3, s.colourType = PNG_COLOR_TYPE_GRAY, s.depth = 1, s.rows = {0xA0};  // 1 0 1
  const std::string path = Save(s);
  ImageBuffer image;
  ASSERT_TRUE(ImageReadPng(image, path.c_str(), -1));
  ExpectPixel(image, 0, 0, 255, 255, 255, 255);
  ExpectPixel(image, 1, 0, 0, 0, 0, 255);
}

TEST(PngReader, RgbaKeepsAlpha) {
  PngSpec s;
  s.width = 1, s.colourType = PNG_COLOR_TYPE_RGB_ALPHA, s.rows = {255, 0, 128, 77};
  const std::string path = Save(s);
  ImageBuffer image;
  // The pixel matches the key's RGB but keeps its colour and its alpha 77: when the file has
  // alpha, the key is not applied.
  ASSERT_TRUE(ImageReadPng(image, path.c_str(), 0x8000FF));
  EXPECT_EQ(image.alphaFromFile, 1);
  ExpectPixel(image, 0, 0, 255, 0, 128, 77);
}

TEST(PngReader, PaletteWithTransparency) {
  PngSpec s;
  s.width = 3, s.colourType = PNG_COLOR_TYPE_PALETTE, s.rows = {0, 1, 2};
  s.palette = {0x102030, 0x405060, 0x708090};
  // Entry 0 gets alpha 0 but keeps its colour; entry 2, past the two alpha values given, is
  // opaque.
  s.transparency = {0, 128};
  const std::string path = Save(s);
  ImageBuffer image;
  ASSERT_TRUE(ImageReadPng(image, path.c_str(), -1));
  EXPECT_EQ(image.alphaFromFile, 1);
  ExpectPixel(image, 0, 0, 0x10, 0x20, 0x30, 0);
  ExpectPixel(image, 1, 0, 0x40, 0x50, 0x60, 128);
  ExpectPixel(image, 2, 0, 0x70, 0x80, 0x90, 255);
}

TEST(PngReader, PaletteWithoutTransparencyIsRgb) {
  PngSpec s;
  // At depth 4, the byte 0x10 holds index 1 and then index 0. Key 0x302010, read with red in the
  // low byte, is 0x10, 0x20, 0x30, which is palette entry 0, so pixel 1 is keyed.
  s.width = 2, s.colourType = PNG_COLOR_TYPE_PALETTE, s.depth = 4, s.rows = {0x10};
  s.palette = {0x102030, 0x405060};
  const std::string path = Save(s);
  ImageBuffer image;
  ASSERT_TRUE(ImageReadPng(image, path.c_str(), 0x302010));
  EXPECT_EQ(image.alphaFromFile, 0);
  ExpectPixel(image, 0, 0, 0x40, 0x50, 0x60, 255);
  ExpectPixel(image, 1, 0, 0, 0, 0, 0);  // keyed
}

TEST(PngReader, SixteenBitIsStripped) {
  PngSpec s;
  // Each 16-bit sample keeps its high byte: 0x1234 gives 0x12, 0xABCD gives 0xAB and 0xFF00 gives
  // 0xFF.
  s.width = 1, s.colourType = PNG_COLOR_TYPE_RGB, s.depth = 16, s.rows = {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00};
  const std::string path = Save(s);
  ImageBuffer image;
  ASSERT_TRUE(ImageReadPng(image, path.c_str(), -1));
  ExpectPixel(image, 0, 0, 0x12, 0xAB, 0xFF, 255);
}

TEST(PngReader, MemoryFile) {
  // Unlike the JPEG reader, this reader accepts a memory name.
  MemoryFixture file(MakePng(Rgb(1, 1, {9, 8, 7})));
  ImageBuffer image;
  ASSERT_TRUE(ImageReadPng(image, file.name.c_str(), -1));
  ExpectPixel(image, 0, 0, 9, 8, 7, 255);
}

TEST(PngReader, GreyAlphaIsRefusedAndFileLetGo) {
  PngSpec s;
  s.width = 1, s.colourType = PNG_COLOR_TYPE_GRAY_ALPHA, s.rows = {1, 2};
  const std::string path = Save(s);
  ImageBuffer image;
  // Colour type 4 (grey with alpha) is refused and leaves no pixels.
  EXPECT_FALSE(ImageReadPng(image, path.c_str(), -1));
  EXPECT_EQ(image.pixels, nullptr);
  FileStream stream;
  EXPECT_TRUE(StreamOpen(stream, path.c_str()));  // not held until the next PNG read
  StreamClose(stream);
}

TEST(PngReader, DamagedFilesFail) {
  const Bytes good = MakePng(Rgb(4, 4, Bytes(48, 100)));
  Bytes badFirst = good;
  badFirst[0] = 0x88;  // tried as PNG, refused by the library
  // Cutting 20 bytes drops the 12-byte end chunk and the last 8 bytes of the chunk before it.
  Bytes cut(good.begin(), good.end() - 20);
  // Byte 20 is the first byte of the height, so the header's CRC no longer matches.
  Bytes badCrc = good;
  badCrc[20] ^= 0x40;  // inside the IHDR chunk
  Bytes noSignature = good;
  // Byte 2 is the N of the PNG signature.
  noSignature[2] = 'X';
  for (const Bytes* bytes : {&badFirst, &cut, &badCrc, &noSignature}) {
    ImageBuffer image;
    EXPECT_FALSE(ImageReadPng(image, WriteTempFile("bad.png", *bytes).c_str(), -1));
    // Each damaged file must fail both from disk and under a memory name.
    MemoryFixture memory(*bytes);
    EXPECT_FALSE(ImageReadPng(image, memory.name.c_str(), -1));
  }
  ImageBuffer image;
  EXPECT_TRUE(ImageReadPng(image, WriteTempFile("good.png", good).c_str(), -1));  // the glue recovers
}

// Sizes from a damaged file: a 50-byte file whose text chunk states
// 0x7FFFFFF0 bytes, and a picture stated as 20000 x 20000 with the few bytes
// of a 4 x 4 picture's data. Both fail without allocating what they state.
TEST(PngReader, StatedSizesBeyondTheFileAllocateNothing) {
  const Bytes good = MakePng(Rgb(4, 4, Bytes(48, 100)));
  Bytes hugeText(50);
  std::memcpy(hugeText.data(), good.data(), 33);  // signature and header chunk
  // A chunk stating 0x7FFFFFF0 bytes: type tEXt, keyword k, a null and seven bytes of text. That
  // is 4 + 4 + 9 = 17 bytes, filling the file to 50.
  std::memcpy(hugeText.data() + 33, "\x7F\xFF\xFF\xF0tEXtk\0vvvvvvv", 17);
  Bytes hugePicture = good;
  // Width is big-endian at byte 16 and height at 20; setting their low two bytes to 0x4E20 gives
  // 20000 for each.
  for (size_t at : {16, 20}) hugePicture[at + 2] = 0x4E, hugePicture[at + 3] = 0x20;  // 20000 wide and high
  // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is stored
  // big-endian at 29. The header therefore passes its check, and only its size is huge.
  const png_uint_32 crc = png_uint_32(crc32(crc32(0, nullptr, 0), hugePicture.data() + 12, 17));
  for (int i = 0; i < 4; ++i) hugePicture[29 + i] = uint8_t(crc >> (24 - 8 * i));
  for (const Bytes* bytes : {&hugeText, &hugePicture}) {
    const std::string path = WriteTempFile("huge.png", *bytes);
    const int64_t rise = PeakMemoryRise([&] {
      ImageBuffer image;
      ImageReadPng(image, path.c_str(), -1);
    });
    // At four bytes a pixel, 20000 x 20000 would be 1,600,000,000 bytes; the rise must stay under
    // 64 MiB.
    EXPECT_LT(rise, int64_t{64} << 20);
    ImageBuffer image;
    EXPECT_FALSE(ImageReadPng(image, path.c_str(), -1));
    MemoryFixture memory(*bytes);
    EXPECT_FALSE(ImageReadPng(image, memory.name.c_str(), -1));
  }
}
