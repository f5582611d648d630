/*
 * Checks ImageReadBmp against BMP files that MakeBmp builds byte by byte. TestPicture describes a
 * 9 x 3 picture by its stored values, and Expected turns each one back into the RGB the reader
 * must return, at every depth, in both row orders and with the 12-byte core header. Files go to
 * TMPDIR or are registered as memory files. Each read fills an ImageBuffer whose channels are
 * compared one by one. Damaged files must be refused and must leave the buffer's pixels null.
 */
#include <gtest/gtest.h>

#include "graphics2d/images/image_readers.h"
#include "image_fixtures.h"
#include "runtime/files/file_stream.h"

namespace {

const std::vector<uint32_t> kPalette16 = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0x405060, 0x708090,
                                          0xA0B0C0, 0xD0E0F0, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555,
                                          0x666666, 0xFFFFFF};

// The colour a test picture has at (x, y), as 0xRRGGBB, for a depth.
uint32_t Expected(int bits, int x, int y) {
  if (bits == 1) return (x + y) % 2 ? 0xFFFFFF : 0x000000;
  if (bits <= 8) return kPalette16[(x * 3 + y * 5) % 16];
  // Five-bit channels scale by v * 255 / 31, truncated: red 7 at x = 1 gives 1785 / 31 = 57.
  if (bits == 16) {
    const uint32_t r = (x * 7) % 32, g = (y * 11) % 32, b = (x + y) % 32;
    return (r * 255 / 31) << 16 | (g * 255 / 31) << 8 | (b * 255 / 31);
  }
  // 24 and 32 bits carry the colour itself; for a 9 x 3 picture, x * 20 and y * 30 peak at 160 and
  // 60, so neither spills into the next channel.
  return static_cast<uint32_t>(x * 20) << 16 | static_cast<uint32_t>(y * 30) << 8 | 0x45;
}

BmpSpec TestPicture(int bits, bool topFirst, bool core) {
  BmpSpec s;
  s.bits = bits;
  s.width = 9;  // a 1-bit row of 9 pixels takes 4 bytes, a 24-bit one 28
  s.height = 3;
  s.topFirst = topFirst;
  s.core = core;
  if (bits == 1) s.palette = {0x000000, 0xFFFFFF};
  if (bits == 4 || bits == 8) s.palette = kPalette16;
  // For 1 to 8 bits the stored value is a palette index, for 16 bits a word with red at bit 10,
  // green at 5 and blue at 0, and otherwise the colour; Expected must map each back to the same
  // RGB.
  s.value = [bits](int x, int y) -> uint32_t {
    if (bits == 1) return (x + y) % 2;
    if (bits <= 8) return (x * 3 + y * 5) % 16;
    if (bits == 16) return ((x * 7) % 32) << 10 | ((y * 11) % 32) << 5 | (x + y) % 32;
    return Expected(bits, x, y);
  };
  return s;
}

void ExpectPicture(const ImageBuffer& image, int bits) {
  ASSERT_EQ(image.width, 9);
  ASSERT_EQ(image.height, 3);
  // MakeBmp leaves a 32-bit pixel's fourth byte 0, yet no alpha is reported from the file and
  // every pixel reads back opaque.
  EXPECT_EQ(image.alphaFromFile, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 9; ++x) {
      const uint8_t* p = image.Pixel(x, y);
      const uint32_t want = Expected(bits, x, y);
      // The buffer holds red first, while MakeBmp stores blue first, so the channel order must
      // come back swapped.
      ASSERT_EQ(p[0], want >> 16) << bits << " bits at " << x << "," << y;
      ASSERT_EQ(p[1], (want >> 8) & 0xFF);
      ASSERT_EQ(p[2], want & 0xFF);
      ASSERT_EQ(p[3], 255);
    }
}

}  // namespace

TEST(BmpReader, EveryDepthAndRowOrder) {
  for (int bits : {1, 4, 8, 16, 24, 32})
    for (bool topFirst : {false, true}) {
      const std::string path = WriteTempFile("p.bmp", MakeBmp(TestPicture(bits, topFirst, false)));
      ImageBuffer image;
      ASSERT_TRUE(ImageReadBmp(image, path.c_str(), -1)) << bits << " bits, top first " << topFirst;
      ExpectPicture(image, bits);
    }
}

// Only depths that the core header's 16-bit fields and 3-byte palette entries cover; the core
// branch of MakeBmp writes no negative height, so rows stay bottom first.
TEST(BmpReader, CoreHeader) {
  for (int bits : {1, 4, 8, 24}) {
    const std::string path = WriteTempFile("core.bmp", MakeBmp(TestPicture(bits, false, true)));
    ImageBuffer image;
    ASSERT_TRUE(ImageReadBmp(image, path.c_str(), -1)) << bits;
    ExpectPicture(image, bits);
  }
}

// The fixture keeps the bytes registered until the end of the test, and the reader opens them by
// the registered name.
TEST(BmpReader, MemoryFile) {
  MemoryFixture file(MakeBmp(TestPicture(8, false, false)));
  ImageBuffer image;
  ASSERT_TRUE(ImageReadBmp(image, file.name.c_str(), -1));
  ExpectPicture(image, 8);
}

TEST(BmpReader, SixteenBitChannels) {
  BmpSpec s;
  s.bits = 16;
  s.width = 2;
  // 0x7FFF has 31 in each channel, giving 255; 0x0421 has 1 in each, giving 1 * 255 / 31 = 8.
  s.value = [](int x, int) -> uint32_t { return x ? 0x0421 : 0x7FFF; };
  const std::string path = WriteTempFile("16.bmp", MakeBmp(s));
  ImageBuffer image;
  ASSERT_TRUE(ImageReadBmp(image, path.c_str(), -1));
  const uint8_t white[4] = {255, 255, 255, 255}, dark[4] = {8, 8, 8, 255};
  EXPECT_EQ(0, memcmp(image.Pixel(0, 0), white, 4));
  EXPECT_EQ(0, memcmp(image.Pixel(1, 0), dark, 4));
}

TEST(BmpReader, ColourKeyMakesTransparentBlack) {
  BmpSpec s;
  s.width = 2;
  s.value = [](int x, int) -> uint32_t { return x ? 0xFF0080 : 0x123456; };  // red 255, blue 128
  const std::string path = WriteTempFile("key.bmp", MakeBmp(s));
  ImageBuffer image;
  // The key is given as 0xBBGGRR, so 0x8000FF matches pixel 1 with red 255 and blue 128, which
  // comes back as transparent black.
  ASSERT_TRUE(ImageReadBmp(image, path.c_str(), 0x8000FF));
  const uint8_t clear[4] = {0, 0, 0, 0}, kept[4] = {0x12, 0x34, 0x56, 255};
  EXPECT_EQ(0, memcmp(image.Pixel(1, 0), clear, 4));
  EXPECT_EQ(0, memcmp(image.Pixel(0, 0), kept, 4));
  // With -1 no key applies, and the same pixel stays opaque.
  ASSERT_TRUE(ImageReadBmp(image, path.c_str(), -1));
  EXPECT_EQ(image.Pixel(1, 0)[3], 255);
}

TEST(BmpReader, IndexBeyondStoredPaletteIsBlack) {
  BmpSpec s;
  s.bits = 8;
  s.width = 2;
  // Only two entries are stored: index 1 reads 0x445566, and index 200 falls outside the palette.
  s.palette = {0x112233, 0x445566};
  s.value = [](int x, int) -> uint32_t { return x ? 200 : 1; };
  const std::string path = WriteTempFile("pal.bmp", MakeBmp(s));
  ImageBuffer image;
  ASSERT_TRUE(ImageReadBmp(image, path.c_str(), -1));
  EXPECT_EQ(image.Pixel(0, 0)[0], 0x44);
  EXPECT_EQ(image.Pixel(1, 0)[0], 0);
  EXPECT_EQ(image.Pixel(1, 0)[3], 255);
}

TEST(BmpReader, RefusedFiles) {
  const Bytes good = MakeBmp(TestPicture(24, false, false));
  // Byte positions follow MakeBmp's layout: data offset at 10, header size at 14, width at 18,
  // height at 22, bit count at 28. Putting 0x10 in byte 12 adds 0x100000 to the offset.
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"not BM", [](Bytes& b) { b[1] = 'X'; }},
      {"header size 56", [](Bytes& b) { b[14] = 56; }},
      {"2 bits", [](Bytes& b) { b[28] = 2; }},
      {"width 0", [](Bytes& b) { b[18] = b[19] = 0; }},
      {"width 32768", [](Bytes& b) { b[18] = 0, b[19] = 0x80; }},
      {"height -32768", [](Bytes& b) { b[22] = 0, b[23] = 0x80, b[24] = b[25] = 0xFF; }},
      {"data cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
      {"header cut short", [](Bytes& b) { b.resize(30); }},
      {"empty", [](Bytes& b) { b.clear(); }},
      {"offset beyond the end", [](Bytes& b) { b[12] = 0x10; }},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    const std::string path = WriteTempFile("bad.bmp", bytes);
    ImageBuffer image;
    // The buffer holds a picture beforehand, so the null check shows that a refused read leaves
    // nothing behind.
    image.Resize(2, 2);
    EXPECT_FALSE(ImageReadBmp(image, path.c_str(), -1)) << c.what;
    EXPECT_EQ(image.pixels, nullptr) << c.what;
    // The same damaged bytes must also be refused from memory; for the empty case the fixture
    // registers size 0.
    MemoryFixture memory(bytes);
    EXPECT_FALSE(ImageReadBmp(image, memory.name.c_str(), -1)) << c.what << " (memory)";
  }
}

TEST(BmpReader, MissingFileAndFolder) {
  ImageBuffer image;
  EXPECT_FALSE(ImageReadBmp(image, "no-such-file.bmp", -1));
  EXPECT_FALSE(ImageReadBmp(image, "", -1));
  // TMPDIR names a folder, which must be refused like a missing file.
  EXPECT_FALSE(ImageReadBmp(image, std::getenv("TMPDIR"), -1));
}

TEST(BmpReader, FileIsLetGoAfterReading) {
  const std::string path = WriteTempFile("held.bmp", MakeBmp(TestPicture(8, false, false)));
  ImageBuffer image;
  ASSERT_TRUE(ImageReadBmp(image, path.c_str(), -1));
  FileStream stream;
  // The test takes a successful reopen after the read as the file having been let go.
  EXPECT_TRUE(StreamOpen(stream, path.c_str()));
  StreamClose(stream);
}
