/*
 * Checks ImageReadJpeg and ImageReadAny against files made by the fixtures. Decoded pixels are
 * compared with a plain libjpeg decode. Memory names, damaged files and cut files must be refused,
 * as must pictures over the size limit passed to ImageReadAny. Cut files are built by finding
 * markers in a good file and trimming its first scan, and PeakMemoryRise wraps a read to show that
 * a stated size alone does not make the reader allocate. A failed read must leave image.pixels
 * null, and the same buffer must still read a good file afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "graphics2d/images/image_readers.h"
#include "image_fixtures.h"
#include "tests/support/memory_rise.h"

namespace {

// JPEG is lossy, so flat colours are compared within 3.
bool Near(int a, int b) { return std::abs(a - b) <= 3; }

// Returns the index of the first FF byte followed by `code`, or b.size() when there is none;
// callers treat b.size() as absent.
size_t MarkerAt(const Bytes& b, uint8_t code) {
  for (size_t i = 0; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == code) return i;
  return b.size();
}

// The file cut `dataBytes` into its first scan's data, its frame header first
// made to state width x height.
Bytes CutIntoFirstScan(Bytes jpeg, size_t dataBytes, int width = 0, int height = 0) {
  if (width > 0) {
    // A file holds either a baseline (C0) or a progressive (C2) frame header. The absent one
    // returns the size, so min picks the present one.
    const size_t frame = std::min(MarkerAt(jpeg, 0xC0), MarkerAt(jpeg, 0xC2));
    // After the marker's two bytes, the two length bytes and the one precision byte, the height
    // sits big-endian at +5 and the width at +7.
    jpeg[frame + 5] = uint8_t(height >> 8), jpeg[frame + 6] = uint8_t(height);
    jpeg[frame + 7] = uint8_t(width >> 8), jpeg[frame + 8] = uint8_t(width);
  }
  const size_t scan = MarkerAt(jpeg, 0xDA);
  // The scan header's length counts its own two bytes, so scan + 2 + length is the first byte of
  // coded data. dataBytes more are kept, and everything after them, the end marker included, is
  // dropped.
  jpeg.resize(scan + 2 + (jpeg[scan + 2] << 8 | jpeg[scan + 3]) + dataBytes);
  return jpeg;
}

Bytes Gradient(int width, int height) {
  Bytes rgb;
  // The channels wrap at 256 through the uint8_t casts.
  for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {uint8_t(i * 7), uint8_t(i / 3), uint8_t(i * 13)});
  return rgb;
}

// 64 MiB, the most that a refused read may add to peak memory.
constexpr int64_t kSmallRise = 64 << 20;

}  // namespace

TEST(JpegReader, RgbAndGrey) {
  Bytes rgb;
  for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {200, 100, 50});
  ImageBuffer image;
  ASSERT_TRUE(ImageReadJpeg(image, WriteTempFile("c.jpg", MakeJpeg(16, 16, 3, rgb)).c_str()));
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 16);
  // JPEG carries no alpha, so alphaFromFile is 0 and every pixel is opaque.
  EXPECT_EQ(image.alphaFromFile, 0);
  const uint8_t* p = image.Pixel(5, 7);
  EXPECT_TRUE(Near(p[0], 200) && Near(p[1], 100) && Near(p[2], 50)) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  EXPECT_EQ(p[3], 255);

  // The buffer is reused: a grey file read after a colour one must be resized and give R = G = B.
  ASSERT_TRUE(ImageReadJpeg(image, WriteTempFile("g.jpg", MakeJpeg(8, 4, 1, Bytes(32, 90))).c_str()));
  ASSERT_EQ(image.width, 8);
  p = image.Pixel(3, 2);
  EXPECT_TRUE(Near(p[0], 90));
  EXPECT_EQ(p[0], p[1]);
  EXPECT_EQ(p[0], p[2]);
  EXPECT_EQ(p[3], 255);
}

// The reader has libjpeg convert to four bytes a pixel itself: every pixel
// must be exactly what the stored colours decode to, with grey spread to R, G
// and B and an opaque alpha. Odd sizes leave part-filled blocks at the edges.
TEST(JpegReader, PixelsAreExactlyTheDecodedColours) {
  // Both channel counts, baseline and progressive, at one size that is a multiple of 8 and one
  // that is not.
  for (int channels : {1, 3}) {
    for (bool progressive : {false, true}) {
      for (auto [width, height] : {std::pair{37, 23}, std::pair{64, 48}}) {
        Bytes source = Gradient(width, height);
        if (channels == 1) {
          Bytes grey;
          for (size_t i = 0; i < source.size(); i += 3) grey.push_back(source[i]);
          source = grey;
        }
        const Bytes file = MakeJpeg(width, height, channels, source, 75, progressive);
        int w = 0, h = 0, c = 0;
        // DecodeJpegPlain decodes the same bytes without the reader, giving c bytes a pixel as the
        // reference.
        const Bytes plain = DecodeJpegPlain(file, w, h, c);
        ImageBuffer image;
        ASSERT_TRUE(ImageReadJpeg(image, WriteTempFile("x.jpg", file).c_str()));
        ASSERT_EQ(c, channels);
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        int differing = 0;
        for (int i = 0; i < w * h; ++i) {
          const uint8_t* p = image.Pixel(i % w, i / w);
          const uint8_t* q = plain.data() + static_cast<size_t>(i) * c;
          // For grey (c = 1), all three channels are compared with the single stored byte.
          if (p[0] != q[0] || p[1] != q[c == 3 ? 1 : 0] || p[2] != q[c == 3 ? 2 : 0] || p[3] != 255) ++differing;
        }
        EXPECT_EQ(differing, 0) << channels << " channels, progressive " << progressive << ", " << width << "x"
                                << height;
      }
    }
  }
}

TEST(JpegReader, MemoryFileIsNotRead) {
  // Bytes that read correctly from disk are refused under a memory name.
  MemoryFixture file(MakeJpeg(8, 8, 1, Bytes(64, 1)));
  ImageBuffer image;
  EXPECT_FALSE(ImageReadJpeg(image, file.name.c_str()));
}

TEST(JpegReader, DamagedAndForeignFilesFailWithoutEnding) {
  const Bytes good = MakeJpeg(16, 16, 3, Bytes(16 * 16 * 3, 77));
  Bytes noMarker = good;
  // Three cases: the first marker byte lost, only the first 40 bytes, and plain text.
  noMarker[0] = 0;
  Bytes headerOnly(good.begin(), good.begin() + 40);
  Bytes text = {'h', 'e', 'l', 'l', 'o'};
  for (const Bytes* bytes : {&noMarker, &headerOnly, &text}) {
    ImageBuffer image;
    EXPECT_FALSE(ImageReadJpeg(image, WriteTempFile("bad.jpg", *bytes).c_str()));
    // Each failure leaves no pixels, and the loop goes on, so a bad file gives false rather than
    // ending the program.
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
  // The third argument is the colour key, and -1 keys nothing. Each format is read through the one
  // call, and bytes that no reader accepts give false.
  EXPECT_TRUE(ImageReadAny(image, WriteTempFile("a.bmp", MakeBmp(bmp)).c_str(), -1));
  EXPECT_EQ(image.Pixel(0, 0)[2], 255);
  PngSpec png;
  // Colour type 2 is RGB; rows holds a single pixel 1, 2, 3.
  png.colourType = 2, png.rows = {1, 2, 3};
  EXPECT_TRUE(ImageReadAny(image, WriteTempFile("a.png", MakePng(png)).c_str(), -1));
  EXPECT_EQ(image.Pixel(0, 0)[0], 1);
  EXPECT_TRUE(ImageReadAny(image, WriteTempFile("a.jpg", MakeJpeg(8, 8, 1, Bytes(64, 40))).c_str(), -1));
  EXPECT_EQ(image.width, 8);
  EXPECT_FALSE(ImageReadAny(image, WriteTempFile("a.txt", {'x'}).c_str(), -1));
}

// libjpeg fills in what a file lacks and only warns; the reader refuses such
// a file, and one that states a huge picture in a few bytes costs no more
// memory than its bytes could fill.
TEST(JpegReader, DataThatEndsEarlyIsRefused) {
  const Bytes good = MakeJpeg(64, 64, 3, Gradient(64, 64), 90);
  const Bytes progressive = MakeJpeg(64, 64, 3, Gradient(64, 64), 90, true);
  // Four refusals: half of the first scan's data; a frame header raised to 20616 x 20560 with 13
  // data bytes, baseline and progressive; and a whole file without its two-byte end marker. The
  // huge frame at four bytes a pixel would need 20616 x 20560 x 4 = 1,695,459,840 bytes, far over
  // 64 MiB.
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"half of the scan", CutIntoFirstScan(good, (good.size() - MarkerAt(good, 0xDA)) / 2)},
      {"huge, cut short", CutIntoFirstScan(good, 13, 20616, 20560)},
      {"huge progressive, cut short", CutIntoFirstScan(progressive, 13, 20616, 20560)},
      {"no end marker", Bytes(good.begin(), good.end() - 2)},
  };
  for (const Case& c : cases) {
    const std::string path = WriteTempFile("cut.jpg", c.bytes);
    // This first read only measures memory; its result is checked by the second read below.
    const int64_t rise = PeakMemoryRise([&] {
      ImageBuffer image;
      ImageReadJpeg(image, path.c_str());
    });
    EXPECT_LT(rise, kSmallRise) << c.what;
    ImageBuffer image;
    EXPECT_FALSE(ImageReadJpeg(image, path.c_str())) << c.what;
    EXPECT_EQ(image.pixels, nullptr) << c.what;
  }
  ImageBuffer image;
  // The whole progressive file must still read, so only cut data is refused.
  EXPECT_TRUE(ImageReadJpeg(image, WriteTempFile("whole.jpg", progressive).c_str()));
  EXPECT_EQ(image.width, 64);
}

// A sprite's picture must fit the GL's texture limit: a larger one is refused
// from its header, whatever its format.
TEST(ImageReaders, PicturesWiderOrHigherThanTheLimitAreRefused) {
  BmpSpec bmp;
  bmp.width = 20, bmp.height = 10;
  bmp.value = [](int, int) -> uint32_t { return 0x102030; };
  PngSpec png;
  png.width = 10, png.height = 20, png.colourType = 2, png.rows = Bytes(10 * 20 * 3, 9);
  const std::string files[] = {WriteTempFile("wide.bmp", MakeBmp(bmp)), WriteTempFile("high.png", MakePng(png)),
                               WriteTempFile("wide.jpg", MakeJpeg(20, 10, 1, Bytes(200, 50)))};
  for (const std::string& file : files) {
    ImageBuffer image;
    // The fourth argument is the largest side allowed. Each file has one side of 20, so it is
    // refused at 19 and read at 20, whether that side is the width or the height.
    EXPECT_FALSE(ImageReadAny(image, file.c_str(), -1, 19)) << file;
    EXPECT_TRUE(ImageReadAny(image, file.c_str(), -1, 20)) << file;
  }
}
