// The picture readers over any bytes, one target per format, chosen when the
// target is built (FUZZ_PICTURE_FORMAT: 1 BMP, 2 PNG, 3 JPEG). BMP and PNG
// read from a memory file or from disk (the last byte's low bit chooses);
// JPEG reads disk files only. A reader either refuses the bytes or gives a
// picture with pixels, of a size within the pictures' limits.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "graphics2d/images/image_readers.h"

namespace {

bool Read(ImageBuffer& image, const uint8_t* data, size_t size) {
  const bool lastBitSet = size > 0 && (data[size - 1] & 1);
#if FUZZ_PICTURE_FORMAT == 1
  FuzzInputFile file(data, size, lastBitSet, "input.bmp");
  return ImageReadBmp(image, file.name(), 0x8000FF);
#elif FUZZ_PICTURE_FORMAT == 2
  FuzzInputFile file(data, size, lastBitSet, "input.png");
  return ImageReadPng(image, file.name(), 0x8000FF);
#elif FUZZ_PICTURE_FORMAT == 3
  (void)lastBitSet;
  FuzzInputFile file(data, size, true, "input.jpg");
  return ImageReadJpeg(image, file.name());
#else
#error "FUZZ_PICTURE_FORMAT chooses the reader: 1 BMP, 2 PNG, 3 JPEG"
#endif
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImageBuffer image;
  if (Read(image, data, size) && (image.width < 1 || image.height < 1 || image.width > kImageMaxSide ||
                                  image.height > kImageMaxSide || !image.pixels))
    std::abort();
  return 0;
}
