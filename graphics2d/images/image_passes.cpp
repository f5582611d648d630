/*
 * Rewrites an ImageBuffer's pixels in place: it fills colour under transparent pixels, turns a
 * height field into a normal map, and doubles the size. New buffers come from malloc so the image
 * can free them, and a failed allocation goes to ValueFail.
 */
#include "graphics2d/images/image_passes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

// From malloc, as an ImageBuffer's own pixels.
uint8_t* NewPixels(int64_t count) {
  uint8_t* p = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(count * 4)));
  if (!p) ValueFail(kErrorOutOfMemory);
  return p;
}

}  // namespace

void ImageBleedTransparentPixels(ImageBuffer& image) {
  const int32_t w = image.width, h = image.height;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = image.Pixel(x, y);
      if (p[3] != 0) continue;
      int32_t sum[3] = {0, 0, 0};
      int32_t count = 0;
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t nx = x + dx, ny = y + dy;
          // Only neighbours strictly inside the border count, so in a picture two pixels wide or
          // high no neighbour qualifies and every transparent pixel turns black.
          if ((dx == 0 && dy == 0) || nx <= 0 || nx >= w - 1 || ny <= 0 || ny >= h - 1) continue;
          const uint8_t* n = image.Pixel(nx, ny);
          if (n[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += n[c];
          ++count;
        }
      }
      // Neighbours are never transparent, so the order of visiting does not
      // matter and the pass can work in place.
      for (int c = 0; c < 3; ++c) p[c] = count ? static_cast<uint8_t>(sum[c] / count) : 0;
    }
  }
}

void ImageMakeNormalMap(ImageBuffer& image) {
  const int32_t w = image.width, h = image.height;
  if (w < 1 || h < 1) return;
  uint8_t* out = NewPixels(static_cast<int64_t>(w) * h);
  auto blue = [&](int32_t x, int32_t y) { return static_cast<float>(image.Pixel(x, y)[2]); };
  for (int32_t y = 0; y < h; ++y) {
    // Adding h before the modulo keeps the row index non-negative: y = 0 takes its upper neighbour
    // from row h - 1.
    const int32_t yu = (y - 1 + h) % h, yd = (y + 1) % h;
    for (int32_t x = 0; x < w; ++x) {
      const int32_t xl = (x - 1 + w) % w, xr = (x + 1) % w;
      const float dX = (blue(xl, yu) + 2 * blue(xl, y) + blue(xl, yd) - blue(xr, yu) - 2 * blue(xr, y) -
                        blue(xr, yd)) / 255.0f;
      const float dY = (blue(xl, yd) + 2 * blue(x, yd) + blue(xr, yd) - blue(xl, yu) - 2 * blue(x, yu) -
                        blue(xr, yu)) / 255.0f;
      const float n = 1.0f / std::sqrt(dX * dX + dY * dY + 1.0f);
      uint8_t* o = out + (static_cast<int64_t>(y) * w + x) * 4;
      // Each part maps from -1..1 to 0..255; a flat area with dX = dY = 0 gives 127, 127, 255.
      o[0] = static_cast<uint8_t>((dX * n + 1.0f) * 0.5f * 255.0f);
      o[1] = static_cast<uint8_t>((dY * n + 1.0f) * 0.5f * 255.0f);
      o[2] = static_cast<uint8_t>((n + 1.0f) * 0.5f * 255.0f);
      o[3] = image.Pixel(x, y)[3];
    }
  }
  std::free(image.pixels);
  image.pixels = out;
  // Width and height stay the same; the capacity now matches the new buffer exactly.
  image.capacity = w * h * 4;
}

void ImageScale2x(ImageBuffer& image) {
  const int32_t w = image.width, h = image.height;
  if (w < 1 || h < 1) return;
  const int64_t bytes = static_cast<int64_t>(w) * h * 4;
  // Resize either frees the old pixels or zeroes them in place, so the source is copied first.
  uint8_t* old = NewPixels(static_cast<int64_t>(w) * h);
  std::memcpy(old, image.pixels, static_cast<size_t>(bytes));
  image.Resize(w * 2, h * 2);
  for (int32_t y = 0; y < h * 2; ++y)
    for (int32_t x = 0; x < w * 2; ++x)
      std::memcpy(image.Pixel(x, y), old + ((static_cast<int64_t>(y / 2) * w) + x / 2) * 4, 4);
  std::free(old);
}
