#include "graphics2d/sprites/texture_layout.h"

#include <cstring>

int32_t TextureSideFor(int32_t n) {
  int32_t side = 8;
  do side *= 2;
  while (side < n);
  return side;
}

void TexturePadImage(const ImageBuffer& image, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t texW,
                     int32_t texH, ImageBuffer& padded) {
  padded.Resize(texW, texH);
  for (int32_t r = 0; r < h && r < texH; ++r) {
    const int64_t sy64 = static_cast<int64_t>(y0) + h - 1 - r;
    if (sy64 < 0 || sy64 >= image.height) continue;
    const int32_t sy = static_cast<int32_t>(sy64);
    // Only the columns that lie inside both the picture and the texture.
    const int64_t first = x0 < 0 ? -static_cast<int64_t>(x0) : 0;
    int64_t last = w < texW ? w : texW;  // one past
    if (x0 + last > image.width) last = static_cast<int64_t>(image.width) - x0;
    if (first >= last) continue;
    std::memcpy(padded.Pixel(static_cast<int32_t>(first), r), image.Pixel(static_cast<int32_t>(x0 + first), sy),
                static_cast<size_t>(last - first) * 4);
  }
}

namespace {

// One byte of pixel (x, r) of a picture w pixels wide.
inline uint8_t* At(uint8_t* p, int32_t w, int32_t x, int32_t r) { return p + (static_cast<int64_t>(r) * w + x) * 4; }

}  // namespace

void MipChainBuild(ImageBuffer& padded, MipLevelSink sink, void* context) {
  uint8_t* p = padded.pixels;
  int32_t w = padded.width, h = padded.height;
  // Every write lands at or before the bytes the later pixels still read, so
  // each step works in place.
  while (w > h) {
    const int32_t nw = w / 2;
    for (int32_t r = 0; r < h; ++r)
      for (int32_t x = 0; x < nw; ++x)
        for (int c = 0; c < 4; ++c)
          At(p, nw, x, r)[c] = static_cast<uint8_t>((At(p, w, 2 * x, r)[c] + At(p, w, 2 * x + 1, r)[c]) >> 1);
    w = nw;
  }
  while (h > w) {
    const int32_t nh = h / 2;
    for (int32_t r = 0; r < nh; ++r)
      for (int32_t x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c)
          At(p, w, x, r)[c] = static_cast<uint8_t>((At(p, w, x, 2 * r)[c] + At(p, w, x, 2 * r + 1)[c]) >> 1);
    h = nh;
  }
  for (int32_t level = 0;; ++level) {
    sink(context, level, w, h, p);
    const int32_t pw = w;  // width of the previous level
    w /= 2;
    h /= 2;
    if (w == 0 && h == 0) break;
    for (int32_t r = 0; r < h; ++r) {
      for (int32_t x = 0; x < w; ++x) {
        for (int c = 0; c < 4; ++c) {
          const int32_t s0 = At(p, pw, 2 * x, 2 * r)[c];
          int32_t v;
          if (x < w - 1 && r < h - 1) {
            // The lower samples come from row 2r + 2 of the previous level.
            const int32_t s1 = At(p, pw, 2 * x + 1, 2 * r)[c];
            const int32_t s2 = At(p, pw, 2 * x + 1, 2 * r + 2)[c];
            const int32_t s3 = At(p, pw, 2 * x, 2 * r + 2)[c];
            v = (4 * s0 + 2 * s1 + 2 * s2 + s3) / 9;
          } else if (x < w - 1) {
            v = (2 * s0 + At(p, pw, 2 * x + 1, 2 * r)[c]) / 3;
          } else if (r < h - 1) {
            v = (2 * s0 + At(p, pw, 2 * x, 2 * r + 2)[c]) / 3;
          } else {
            v = s0;
          }
          At(p, w, x, r)[c] = static_cast<uint8_t>(v);
        }
      }
    }
  }
}
