// The writers' bytes: the BMP layout byte by byte, PNG and JPEG decoded again,
// the format chosen by the name, and failed creation or writing as false.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics2d/images/image_readers.h"
#include "graphics2d/images/image_writers.h"
#include "image_fixtures.h"
#include "platform/files/files_fake.h"

namespace {

// The file goes in TMPDIR, or in /tmp when TMPDIR is unset; a later write with the same leaf
// replaces it.
std::string TempName(const std::string& leaf) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + leaf;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads a little-endian 32-bit value at `at`; the last byte is widened first, so its 24-bit shift
// cannot reach the sign bit of int.
uint32_t Le32(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; }

// 3 x 2: top row red, green, transparent; bottom row blue, white, grey.
std::vector<uint8_t> SmallPicture() {
  // The PNG round trip below checks that the 9, 9, 9 under alpha 0 comes back unchanged.
  return {255, 0, 0, 255, 0, 255, 0, 255, 9, 9, 9, 0, 0, 0, 255, 255, 255, 255, 255, 255, 100, 100, 100, 255};
}

// Only the last four characters count, compared without case, and anything else gives BMP. So
// ".jpeg", ending in "jpeg", gives BMP. ".png" alone is exactly four characters and still gives
// BMP, so a name needs more than its extension.
TEST(ImageWriters, FormatChosenByTheLastFourCharacters) {
  struct Case {
    const char* name;
    ImageFileFormat format;
  } cases[] = {{"a.PNG", ImageFileFormat::kPng},   {"shot.Jpg", ImageFileFormat::kJpeg},
               {"a.jpeg", ImageFileFormat::kBmp},  {"a.bmp", ImageFileFormat::kBmp},
               {".png", ImageFileFormat::kBmp},    {"apng", ImageFileFormat::kBmp},
               {"x.pngx", ImageFileFormat::kBmp},  {"dir.png/x", ImageFileFormat::kBmp}};
  for (const Case& c : cases) EXPECT_EQ(ImageFormatForName(c.name), c.format) << c.name;
}

TEST(ImageWriters, BmpOfThreeByTwoIs78BytesBottomRowFirst) {
  std::vector<uint8_t> px = SmallPicture();
  std::string path = TempName("small.bmp");
  // Each 3-pixel row is 9 bytes of B, G, R, padded to 12. The 54 header bytes plus 2 x 12 give 78.
  ASSERT_TRUE(BmpWriteFile(path.c_str(), px.data(), 3, 2));
  Bytes b = ReadAll(path);
  ASSERT_EQ(b.size(), 78u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  // File size 78, pixel data at 54, a 40-byte info header, width 3 and a positive height 2; a
  // positive height makes the rows run bottom-up.
  EXPECT_EQ(Le32(b, 2), 78u);
  EXPECT_EQ(Le32(b, 10), 54u);
  EXPECT_EQ(Le32(b, 14), 40u);
  EXPECT_EQ(Le32(b, 18), 3u);
  EXPECT_EQ(Le32(b, 22), 2u);
  // One plane, 24 bits a pixel, no compression, and 10000 pixels a metre in each direction.
  EXPECT_EQ(b[26] | b[27] << 8, 1);
  EXPECT_EQ(b[28] | b[29] << 8, 24);
  EXPECT_EQ(Le32(b, 30), 0u);
  EXPECT_EQ(Le32(b, 38), 10000u);
  EXPECT_EQ(Le32(b, 42), 10000u);
  // The first pixel bytes are the bottom-left pixel (blue) as B, G, R.
  EXPECT_EQ(Bytes(b.begin() + 54, b.begin() + 63), (Bytes{255, 0, 0, 255, 255, 255, 100, 100, 100}));
  // The top row: red, green, then the transparent pixel in the colour key.
  EXPECT_EQ(Bytes(b.begin() + 66, b.begin() + 75), (Bytes{0, 0, 255, 0, 255, 0, 128, 0, 255}));

  // Read back with the default sprite key, the transparent pixel stays transparent.
  ImageBuffer back;
  // Key 0x8000FF holds red in its low byte: red 255, green 0, blue 128. That is the colour the
  // writer stored as B, G, R bytes 128, 0, 255.
  ASSERT_TRUE(ImageReadBmp(back, path.c_str(), 0x8000FF));
  EXPECT_EQ(back.Pixel(2, 0)[3], 0);
  // (0,0) reads red and (0,1) reads blue, so reading puts the bottom-up rows back top row first.
  EXPECT_EQ(back.Pixel(0, 0)[0], 255);
  EXPECT_EQ(back.Pixel(0, 1)[2], 255);
}

TEST(ImageWriters, PngDecodesToTheSamePixelsWithoutBackgroundChunk) {
  std::vector<uint8_t> px = SmallPicture();
  std::string path = TempName("small.png");
  ASSERT_TRUE(PngWriteFile(path.c_str(), px.data(), 3, 2));
  Bytes b = ReadAll(path);
  // The 33 bytes are the 8-byte signature and the 25-byte IHDR chunk. Depth sits at byte 24,
  // colour type at 25 and interlacing at 28.
  ASSERT_GT(b.size(), 33u);
  // IHDR: 3 x 2, depth 8, colour type 6 (RGBA), no interlacing.
  EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
  EXPECT_EQ(b[24], 8);
  EXPECT_EQ(b[25], 6);
  EXPECT_EQ(b[28], 0);
  EXPECT_EQ(std::string(b.begin(), b.end()).find("bKGD"), std::string::npos);
  ImageBuffer back;
  // Key -1 marks no colour, so all 24 bytes must match, including the 9, 9, 9 under alpha 0.
  ASSERT_TRUE(ImageReadPng(back, path.c_str(), -1));
  ASSERT_EQ(back.width, 3);
  ASSERT_EQ(back.height, 2);
  EXPECT_EQ(std::vector<uint8_t>(back.pixels, back.pixels + 24), px);
}

TEST(ImageWriters, JpegDecodesCloseToTheColoursAndDropsAlpha) {
  // Two flat halves meet at x 16. Samples at x 2 and 29, on the top and bottom rows, stay away
  // from that edge, where compression smears colour; the tolerance of 12 covers the rest.
  const int w = 32, h = 16;
  std::vector<uint8_t> px(w * h * 4);
  for (int i = 0; i < w * h; ++i) {
    bool left = i % w < 16;
    px[i * 4] = left ? 200 : 20;
    px[i * 4 + 1] = 40;
    px[i * 4 + 2] = left ? 30 : 220;
    px[i * 4 + 3] = 7;
  }
  std::string path = TempName("pic.jpg");
  ASSERT_TRUE(JpegWriteFile(path.c_str(), px.data(), w, h));
  Bytes b = ReadAll(path);
  ASSERT_GT(b.size(), 4u);
  // Every JPEG starts with the FF D8 start-of-image marker.
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xD8);
  ImageBuffer back;
  ASSERT_TRUE(ImageReadJpeg(back, path.c_str()));
  ASSERT_EQ(back.width, w);
  ASSERT_EQ(back.height, h);
  for (int y : {0, h - 1}) {
    for (int x : {2, 29}) {
      const uint8_t* got = back.Pixel(x, y);
      const uint8_t* want = &px[(y * w + x) * 4];
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 12) << x << "," << y << " channel " << c;
      // The stored alpha 7 is not kept: JPEG reads back opaque.
      EXPECT_EQ(got[3], 255);
    }
  }
}

TEST(ImageWriters, UncreatableFilesAndMemoryNamesGiveFalse) {
  std::vector<uint8_t> px = SmallPicture();
  std::string missing = TempName("no/such/folder/x");
  for (const char* ext : {".bmp", ".png", ".jpg"}) {
    std::string name = missing + ext;
    // Each name goes to the writer its extension selects, so all three writers must fail to create
    // a file in a folder that does not exist.
    EXPECT_FALSE(ImageFormatForName(name.c_str()) == ImageFileFormat::kPng
                     ? PngWriteFile(name.c_str(), px.data(), 3, 2)
                 : ImageFormatForName(name.c_str()) == ImageFileFormat::kJpeg
                     ? JpegWriteFile(name.c_str(), px.data(), 3, 2)
                     : BmpWriteFile(name.c_str(), px.data(), 3, 2))
        << ext;
  }
  EXPECT_FALSE(BmpWriteFile("mem://       4.   1000", px.data(), 3, 2));
  EXPECT_FALSE(PngWriteFile("mem://       4.   1000.png", px.data(), 3, 2));
  EXPECT_FALSE(BmpWriteFile("", px.data(), 3, 2));
  ImageBuffer empty;
  EXPECT_FALSE(ImageWriteFile(TempName("e.png").c_str(), empty));
}

// A file whose close fails may have lost bytes: the write is reported failed.
TEST(ImageWriters, AFailedCloseIsAFailedWrite) {
  ImageBuffer picture;
  picture.Resize(3, 2);
  // The fake makes every close fail and counts the failures; it is installed only around the three
  // writes.
  FileWriteFake disk;
  disk.closeFails = true;
  FileWriteFakeInstall(&disk);
  for (const char* leaf : {"c.bmp", "c.png", "c.jpg"}) EXPECT_FALSE(ImageWriteFile(TempName(leaf).c_str(), picture)) << leaf;
  FileWriteFakeRemove();
  // Three failed closes show that each of the three writes reached its close and reported the
  // failure as false.
  EXPECT_EQ(disk.failedCloses, 3);
}

}  // namespace
