// The engine's own BMP: file header and 40-byte info header, 24 bits per
// pixel, rows bottom first, each row padded to a multiple of 4 bytes. A pixel
// that is not fully opaque is written in the sprite colour key 0x8000FF, so
// that reading the file back with the default key makes it transparent again.
#include <cstring>
#include <new>

#include "graphics2d/images/image_writers.h"
#include "runtime/files/file_stream.h"

namespace {

void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

}  // namespace

bool BmpWriteFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height) {
  if (!name || !*name || !pixels || !ImageSizeAcceptable(width, height)) return false;
  const int64_t rowLength = (3 * static_cast<int64_t>(width) + 3) & ~int64_t{3};
  const int64_t dataSize = rowLength * height;
  if (54 + dataSize > INT32_MAX) return false;

  uint8_t header[54] = {};
  header[0] = 'B';
  header[1] = 'M';
  Put32(header + 2, static_cast<uint32_t>(54 + dataSize));
  Put32(header + 10, 54);
  Put32(header + 14, 40);
  Put32(header + 18, static_cast<uint32_t>(width));
  Put32(header + 22, static_cast<uint32_t>(height));
  Put16(header + 26, 1);
  Put16(header + 28, 24);
  Put32(header + 38, 10000);
  Put32(header + 42, 10000);

  uint8_t* rows = new (std::nothrow) uint8_t[static_cast<size_t>(dataSize)];
  if (!rows) return false;
  std::memset(rows, 0, static_cast<size_t>(dataSize));
  for (int32_t r = 0; r < height; ++r) {
    const uint8_t* src = pixels + static_cast<int64_t>(height - 1 - r) * width * 4;
    uint8_t* dst = rows + r * rowLength;
    for (int32_t x = 0; x < width; ++x, src += 4, dst += 3) {
      if (src[3] != 255) {
        dst[0] = 128;
        dst[1] = 0;
        dst[2] = 255;
      } else {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
      }
    }
  }

  FileStream stream;
  bool ok = StreamCreate(stream, name) && StreamWrite(stream, header, sizeof(header)) &&
            StreamWrite(stream, rows, static_cast<int32_t>(dataSize));
  ok = StreamClose(stream) && ok;
  delete[] rows;
  return ok;
}
