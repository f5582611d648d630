// The BMP reader over any bytes, from a memory file or from disk (the last
// byte's low bit chooses).
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "graphics2d/image_readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile file(data, size, size > 0 && (data[size - 1] & 1));
  ImageBuffer image;
  if (ImageReadBmp(image, file.name(), 0x8000FF) && (image.width < 1 || image.height < 1 || !image.pixels))
    std::abort();
  return 0;
}
