// The engine's own BMP reader: core (12-byte) and info (40-byte) headers,
// 1, 4 and 8-bit palette pictures, 16-bit 5-5-5, 24 and 32-bit pixels, rows
// stored bottom first or (negative height) top first. Compression is never
// looked at: pixel data is always taken as uncompressed.
#include <cstring>
#include <new>

#include "graphics2d/images/image_passes.h"
#include "graphics2d/images/image_readers.h"
#include "runtime/files/file_stream.h"

namespace {

constexpr int64_t kFileHeaderBytes = 14;

// A read that fails unless every byte arrives, on disk and in memory files.
bool ReadExact(FileStream& stream, void* buffer, int64_t count) {
  if (count < 0 || count > INT32_MAX || stream.size - stream.position < count) return false;
  return count == 0 || StreamRead(stream, buffer, static_cast<int32_t>(count));
}

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

struct BmpHeader {
  int64_t dataOffset = 0;
  int64_t headerSize = 0;
  int64_t width = 0;
  int64_t height = 0;
  bool topFirst = false;
  int32_t bits = 0;
};

bool ReadHeader(FileStream& stream, BmpHeader& h) {
  uint8_t magic = 0;
  if (!ReadExact(stream, &magic, 1) || magic != 'B') return false;
  if (!ReadExact(stream, &magic, 1) || magic != 'M') return false;
  uint8_t rest[16];  // file size, two reserved words, data offset, header size
  if (!ReadExact(stream, rest, sizeof rest)) return false;
  h.dataOffset = U32(rest + 8);
  h.headerSize = U32(rest + 12);
  uint8_t info[36];
  if (h.headerSize == 12) {
    if (!ReadExact(stream, info, 8)) return false;
    h.width = U16(info);
    h.height = U16(info + 2);
    h.bits = static_cast<int32_t>(U16(info + 6));
  } else if (h.headerSize == 40) {
    if (!ReadExact(stream, info, 36)) return false;
    h.width = static_cast<int32_t>(U32(info));
    h.height = static_cast<int32_t>(U32(info + 4));
    h.bits = static_cast<int32_t>(U16(info + 10));
  } else {
    return false;
  }
  if (h.height < 0) {
    h.topFirst = true;
    h.height = -h.height;
  }
  return true;
}

// Reads the palette when the file has room for one; entries that the file does
// not hold stay black, so every index of a pixel of up to 8 bits is in bounds.
bool ReadPalette(FileStream& stream, const BmpHeader& h, uint8_t palette[256][4]) {
  std::memset(palette, 0, 256 * 4);
  const int64_t room = h.dataOffset - kFileHeaderBytes - h.headerSize;
  if (room <= 0) return true;
  const int64_t entrySize = h.headerSize == 12 ? 3 : 4;
  int64_t entries = room / entrySize;
  if (h.headerSize == 12 && h.bits <= 8 && entries > (int64_t{1} << h.bits)) entries = int64_t{1} << h.bits;
  if (entries > 256) entries = 256;
  uint8_t raw[256 * 4];
  if (!ReadExact(stream, raw, entries * entrySize)) return false;
  for (int64_t i = 0; i < entries; ++i) std::memcpy(palette[i], raw + i * entrySize, static_cast<size_t>(entrySize));
  return true;
}

void DecodeRow(const uint8_t* src, int32_t bits, int32_t width, const uint8_t palette[256][4], int32_t key,
               uint8_t* out) {
  for (int32_t x = 0; x < width; ++x, out += 4) {
    uint8_t r, g, b;
    if (bits <= 8) {
      uint32_t index;
      if (bits == 1)
        index = (src[x >> 3] >> (7 - (x & 7))) & 1;
      else if (bits == 4)
        index = (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
      else
        index = src[x];
      b = palette[index][0];
      g = palette[index][1];
      r = palette[index][2];
    } else if (bits == 16) {
      const uint32_t v = U16(src + x * 2);
      r = static_cast<uint8_t>(((v >> 10) & 31) * 255 / 31);
      g = static_cast<uint8_t>(((v >> 5) & 31) * 255 / 31);
      b = static_cast<uint8_t>((v & 31) * 255 / 31);
    } else {
      const uint8_t* p = src + x * (bits / 8);
      b = p[0];
      g = p[1];
      r = p[2];
    }
    if (ColourKeyMatches(key, r, g, b)) {
      out[0] = out[1] = out[2] = out[3] = 0;
    } else {
      out[0] = r;
      out[1] = g;
      out[2] = b;
      out[3] = 255;
    }
  }
}

bool ReadBmp(FileStream& stream, ImageBuffer& image, int32_t key, int32_t maxSide) {
  BmpHeader h;
  if (!ReadHeader(stream, h)) return false;
  // The depth is known good before a palette is read.
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32) return false;
  if (!ImageSizeAcceptable(h.width, h.height) || h.width > maxSide || h.height > maxSide) return false;
  uint8_t palette[256][4];
  if (!ReadPalette(stream, h, palette)) return false;
  // Pixel data follows the palette, or starts at the data offset when that
  // lies further on.
  if (h.dataOffset > stream.position) {
    if (h.dataOffset > stream.size) return false;
    StreamSeek(stream, h.dataOffset);
  }
  const int64_t rowBytes = (h.bits * h.width + 31) / 32 * 4;
  const int64_t dataBytes = rowBytes * h.height;
  if (stream.size - stream.position < dataBytes) return false;
  uint8_t* data = new (std::nothrow) uint8_t[dataBytes];
  if (!data) return false;
  const bool read = ReadExact(stream, data, dataBytes);
  StreamClose(stream);
  if (!read) {
    delete[] data;
    return false;
  }
  const int32_t w = static_cast<int32_t>(h.width), ht = static_cast<int32_t>(h.height);
  image.Resize(w, ht);
  for (int32_t r = 0; r < ht; ++r) {
    const int32_t source = h.topFirst ? r : ht - 1 - r;
    DecodeRow(data + source * rowBytes, h.bits, w, palette, key, image.Pixel(0, r));
  }
  delete[] data;
  image.alphaFromFile = 0;
  return true;
}

}  // namespace

bool ImageReadBmp(ImageBuffer& image, const char* name, int32_t key, int32_t maxSide) {
  FileStream stream;
  if (!name || !StreamOpen(stream, name)) {
    image.Clear();
    return false;
  }
  const bool ok = ReadBmp(stream, image, key, maxSide);
  StreamClose(stream);
  if (!ok) image.Clear();
  return ok;
}
