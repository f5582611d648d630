// The JPEG reader over any bytes; it reads disk files only.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "graphics2d/image_readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  // libjpeg's messages go to standard error; a damaged file prints one.
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile file(data, size, true, "input.jpg");
  ImageBuffer image;
  if (ImageReadJpeg(image, file.name()) && (image.width < 1 || image.height < 1 || !image.pixels)) std::abort();
  return 0;
}
