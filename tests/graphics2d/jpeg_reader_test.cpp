/*
 * Checks ImageReadJpeg on files made by the fixtures. Colour and grey pictures must decode close
 * to their stored values and come back opaque. A memory name is refused, and damaged or foreign
 * bytes fail with no pixels left. ImageReadAny must read BMP, PNG and JPEG through one call and
 * refuse plain text.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics2d/image_readers.h"
#include "image_fixtures.h"

namespace {

// JPEG is lossy, so flat colours are compared within 3.
bool Near(int a, int b) { return std::abs(a - b) <= 3; }

}  // namespace

TEST(JpegReader, RgbAndGrey) {
  Bytes rgb;
  for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {200, 100, 50});
  ImageBuffer image;
  ASSERT_TRUE(ImageReadJpeg(image, WriteTempFile("c.jpg", MakeJpeg(16, 16, 3, rgb)).c_str()));
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 16);
  // JPEG carries no alpha, so alphaFromFile is 0 and the pixels are opaque.
  EXPECT_EQ(image.alphaFromFile, 0);
  const uint8_t* p = image.Pixel(5, 7);
  EXPECT_TRUE(Near(p[0], 200) && Near(p[1], 100) && Near(p[2], 50)) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  EXPECT_EQ(p[3], 255);

  // The reused buffer must take the new size, with the grey value spread to R, G and B.
  ASSERT_TRUE(ImageReadJpeg(image, WriteTempFile("g.jpg", MakeJpeg(8, 4, 1, Bytes(32, 90))).c_str()));
  ASSERT_EQ(image.width, 8);
  p = image.Pixel(3, 2);
  EXPECT_TRUE(Near(p[0], 90));
  EXPECT_EQ(p[0], p[1]);
  EXPECT_EQ(p[0], p[2]);
  EXPECT_EQ(p[3], 255);
}

TEST(JpegReader, MemoryFileIsNotRead) {
  MemoryFixture file(MakeJpeg(8, 8, 1, Bytes(64, 1)));
  ImageBuffer image;
  EXPECT_FALSE(ImageReadJpeg(image, file.name.c_str()));
}

TEST(JpegReader, DamagedAndForeignFilesFailWithoutEnding) {
  const Bytes good = MakeJpeg(16, 16, 3, Bytes(16 * 16 * 3, 77));
  // Three cases: the first marker byte lost, only the first 40 bytes, and plain text.
  Bytes noMarker = good;
  noMarker[0] = 0;
  Bytes headerOnly(good.begin(), good.begin() + 40);
  Bytes text = {'h', 'e', 'l', 'l', 'o'};
  for (const Bytes* bytes : {&noMarker, &headerOnly, &text}) {
    ImageBuffer image;
    EXPECT_FALSE(ImageReadJpeg(image, WriteTempFile("bad.jpg", *bytes).c_str()));
    EXPECT_EQ(image.pixels, nullptr);
  }
  ImageBuffer image;
  // A missing file fails, and a good file read into the same buffer afterwards still succeeds.
  EXPECT_FALSE(ImageReadJpeg(image, "missing.jpg"));
  EXPECT_TRUE(ImageReadJpeg(image, WriteTempFile("ok.jpg", good).c_str()));
}

TEST(ImageReaders, TriedInOrder) {
  ImageBuffer image;
  BmpSpec bmp;
  bmp.value = [](int, int) -> uint32_t { return 0x0000FF; };
  // The third argument is the colour key, and -1 keys nothing.
  EXPECT_TRUE(ImageReadAny(image, WriteTempFile("a.bmp", MakeBmp(bmp)).c_str(), -1));
  EXPECT_EQ(image.Pixel(0, 0)[2], 255);
  PngSpec png;
  png.colourType = 2, png.rows = {1, 2, 3};
  EXPECT_TRUE(ImageReadAny(image, WriteTempFile("a.png", MakePng(png)).c_str(), -1));
  EXPECT_EQ(image.Pixel(0, 0)[0], 1);
  EXPECT_TRUE(ImageReadAny(image, WriteTempFile("a.jpg", MakeJpeg(8, 8, 1, Bytes(64, 40))).c_str(), -1));
  EXPECT_EQ(image.width, 8);
  EXPECT_FALSE(ImageReadAny(image, WriteTempFile("a.txt", {'x'}).c_str(), -1));
}
