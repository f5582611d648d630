// ImageBuffer: an RGBA picture in memory, rows from top to bottom. The unit
// passed between the image readers, texture creation and screen read-back.
#pragma once
#include <cstdint>

// Sprite records hold picture sizes in 16-bit fields, and the buffer's byte
// count is a 32-bit number: readers refuse pictures outside these bounds before
// they allocate anything.
constexpr int32_t kImageMaxSide = 32767;
bool ImageSizeAcceptable(int64_t width, int64_t height);

struct ImageBuffer {
  uint8_t alphaFromFile = 1;  // 0: alpha was made from a colour key
  int32_t width = 0;
  int32_t height = 0;
  uint8_t* pixels = nullptr;  // width x height x 4 bytes, R, G, B, A; owned, from malloc
  int32_t capacity = 0;       // bytes allocated for pixels

  ImageBuffer() = default;
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;
  ~ImageBuffer() { Clear(); }

  // Frees the pixels and returns to the empty state.
  void Clear();
  // Makes the buffer w x h, all bytes zero; reuses the allocation when it is
  // large enough (a buffer never shrinks its allocation). A failed allocation
  // ends the program with error 7.
  void Resize(int32_t w, int32_t h);
  // The same, with the bytes left as they are: for a reader that writes every one.
  void ResizeForOverwrite(int32_t w, int32_t h);
  // Room for at least `bytes`, keeping what the buffer holds; the size stays.
  // False when the memory cannot be had (the buffer is unchanged then).
  bool Reserve(int64_t bytes);

  uint8_t* Pixel(int32_t x, int32_t y) { return pixels + (static_cast<int64_t>(y) * width + x) * 4; }
  const uint8_t* Pixel(int32_t x, int32_t y) const {
    return pixels + (static_cast<int64_t>(y) * width + x) * 4;
  }
};
