// Movie pictures drawn into the window with linear filtering: a flat picture
// keeps its colour up to the last pixel row and column of its rectangle at
// every scale, whatever the power-of-two texture around it holds.
#include "graphics2d/screens/movie_picture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/graphics2d/gl_renderer_fixture.h"

namespace {

class MoviePicture : public GlRendererTest {
 protected:
  void TearDown() override {
    MoviePictureRelease();
    GlRendererTest::TearDown();
  }
};

// The worst channel difference from colour (0x00BBGGRR) over the pixels of
// the rectangle that lie in the window, and whether the window outside it,
// just past its right and bottom edges, stayed black.
struct Reading {
  int worst = 0;
  bool outsideBlack = true;
};

Reading Read(int32_t W, int32_t H, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  std::vector<uint32_t> pixels(static_cast<size_t>(W) * H);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  auto at = [&](int32_t px, int32_t py) { return pixels[static_cast<size_t>(H - 1 - py) * W + px] & 0xFFFFFF; };
  Reading r;
  for (int32_t py = std::max(y, 0); py < std::min(y + h, H); ++py) {
    for (int32_t px = std::max(x, 0); px < std::min(x + w, W); ++px) {
      const uint32_t c = at(px, py);
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF));
        r.worst = std::max(r.worst, d);
      }
    }
  }
  if (x + w < W) r.outsideBlack = r.outsideBlack && at(x + w, std::max(y, 0)) == 0;
  if (y + h < H) r.outsideBlack = r.outsideBlack && at(std::max(x, 0), y + h) == 0;
  return r;
}

TEST_F(MoviePicture, FlatPicturesKeepTheirColourToTheLastRowAndColumnAtEveryScale) {
  struct Case {
    int32_t width, height;
    uint32_t colour;  // 0x00BBGGRR
  } cases[] = {
      {64, 48, 0x2828DC},  {160, 60, 0x5AC81E}, {100, 75, 0xC83C14},
      {17, 3, 0x2828DC},   // one past a power of two, three rows
      {64, 32, 0x5AC81E},  // powers of two: no padding
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * c.height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = c.colour & 0xFF;
      rgba[i + 1] = (c.colour >> 8) & 0xFF;
      rgba[i + 2] = (c.colour >> 16) & 0xFF;
      rgba[i + 3] = 255;
    }
    for (int32_t scale = 1; scale <= 10; ++scale) {
      const int32_t w = c.width * scale, h = c.height * scale;
      // Inside the window with a black margin where it fits; otherwise its
      // right and bottom edges on the window's, so the last row and column show.
      const int32_t x = w + 16 <= W ? 8 : W - w, y = h + 16 <= H ? 8 : H - h;
      ASSERT_TRUE(MoviePictureDraw(*r, rgba.data(), c.width, c.height, x, y, w, h));
      const Reading seen = Read(W, H, x, y, w, h, c.colour);
      EXPECT_LE(seen.worst, 2) << c.width << "x" << c.height << " at scale " << scale;
      EXPECT_TRUE(seen.outsideBlack) << c.width << "x" << c.height << " at scale " << scale;
    }
  }
}

}  // namespace
