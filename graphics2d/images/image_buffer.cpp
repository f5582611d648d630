/*
 * Owns the malloc'd RGBA pixels of an ImageBuffer: resizing reallocates only when the allocation
 * is too small, and Reserve grows it while keeping its contents, for readers that fill rows as
 * they arrive.
 */
#include "graphics2d/images/image_buffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "values/error_codes.h"
#include "values/value_failure.h"

bool ImageSizeAcceptable(int64_t width, int64_t height) {
  if (width < 1 || height < 1 || width > kImageMaxSide || height > kImageMaxSide) return false;
  // Computed in 64 bits: two sides of 32767 pass the side test but give about 4.3e9 bytes, over
  // INT32_MAX.
  return width * height * 4 <= INT32_MAX;
}

void ImageBuffer::Clear() {
  std::free(pixels);
  alphaFromFile = 1;
  width = 0;
  height = 0;
  pixels = nullptr;
  capacity = 0;
}

void ImageBuffer::ResizeForOverwrite(int32_t w, int32_t h) {
  const int64_t bytes = static_cast<int64_t>(w) * h * 4;
  if (w < 0 || h < 0 || bytes > INT32_MAX) ValueFail(kErrorOutOfMemory);
  if (capacity < bytes) {
    // Clear frees the old pixels first and sets alphaFromFile back to 1.
    Clear();
    pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes)));
    if (!pixels) ValueFail(kErrorOutOfMemory);
    capacity = static_cast<int32_t>(bytes);
  }
  width = w;
  height = h;
}

void ImageBuffer::Resize(int32_t w, int32_t h) {
  ResizeForOverwrite(w, h);
  const int64_t bytes = static_cast<int64_t>(w) * h * 4;
  if (bytes > 0) std::memset(pixels, 0, static_cast<size_t>(bytes));
}

bool ImageBuffer::Reserve(int64_t bytes) {
  if (bytes <= capacity) return true;
  if (bytes > INT32_MAX) return false;
  // On failure realloc leaves the old block in place, so pixels stays valid.
  void* bigger = std::realloc(pixels, static_cast<size_t>(bytes));
  if (!bigger) return false;
  pixels = static_cast<uint8_t*>(bigger);
  capacity = static_cast<int32_t>(bytes);
  return true;
}
