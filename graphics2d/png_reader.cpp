// PNG pictures through libpng. Every libpng error jumps back (setjmp/longjmp)
// into the glue function that called the library and ends as a failed read;
// no damaged file can end the process.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>

#include "graphics2d/image_passes.h"
#include "graphics2d/image_readers.h"
#include "runtime/file_stream.h"

namespace {

// What libpng may allocate for one chunk (text, profiles, decompressed text)
// and how many ancillary chunks it keeps: libpng's own defaults, set here so
// that no build of the library can leave them open.
constexpr png_alloc_size_t kChunkBytesLimit = 8000000;
constexpr png_uint_32 kChunkCountLimit = 1000;
// Deflate gives at most 1032 bytes for each byte it reads.
constexpr int64_t kDeflateMostOut = 1032;
constexpr int64_t kSignatureBytes = 8;
constexpr int64_t kChunkFrameBytes = 12;  // length, type and CRC around the data

// The one PNG read of the program, from PngOpenRead to PngCloseRead.
struct PngReadState {
  int32_t error = 0;
  png_structp read = nullptr;
  png_infop info = nullptr;
  FileStream* stream = nullptr;
  // The chunk framing as the bytes pass to libpng: where the next chunk's
  // header starts and how much of it was seen.
  int64_t nextChunk = kSignatureBytes;
  uint8_t header[8] = {};
  int32_t headerSeen = 0;
};
PngReadState g_png;

// Follows the chunk headers in the bytes just read from start on (libpng
// reads the stream in order). False for a chunk that claims more bytes than
// the stream has left: it is refused when its header is read, before libpng
// allocates anything for it.
bool ChunksFit(PngReadState& s, const uint8_t* data, int64_t start, int64_t count) {
  const int64_t end = start + count;
  while (s.nextChunk + s.headerSeen < end) {
    if (s.nextChunk + s.headerSeen < start) return false;  // header bytes went by unseen
    for (int64_t p = s.nextChunk + s.headerSeen; p < end && s.headerSeen < 8; ++p)
      s.header[s.headerSeen++] = data[p - start];
    if (s.headerSeen < 8) return true;
    const int64_t length = png_get_uint_32(s.header);
    if (length > PNG_UINT_31_MAX || s.stream->size - s.nextChunk - kChunkFrameBytes < length) return false;
    s.nextChunk += kChunkFrameBytes + length;
    s.headerSeen = 0;
  }
  return true;
}

void PngReadCallback(png_structp png, png_bytep data, png_size_t length) {
  FileStream* stream = static_cast<FileStream*>(png_get_io_ptr(png));
  const int64_t start = stream->position;
  // A short read would leave libpng decoding bytes that were never filled in:
  // it ends the read as a failure instead.
  if (length > INT32_MAX || stream->size - stream->position < static_cast<int64_t>(length) ||
      (length > 0 && !StreamRead(*stream, data, static_cast<int32_t>(length))))
    png_error(png, "short read");
  if (!ChunksFit(g_png, data, start, static_cast<int64_t>(length)))
    png_error(png, "chunk longer than the file");
}

// The bytes of the picture's filtered rows before compression: a row's
// filter byte and its packed pixels, for each pass of an interlaced picture.
int64_t FilteredBytes(int64_t width, int64_t height, int64_t bitsPerPixel, bool interlaced) {
  auto rows = [&](int64_t columns, int64_t count) {
    return columns == 0 ? 0 : count * (1 + (columns * bitsPerPixel + 7) / 8);
  };
  if (!interlaced) return rows(width, height);
  int64_t total = 0;
  for (int pass = 0; pass < 7; ++pass)
    total += rows(PNG_PASS_COLS(width, pass), PNG_PASS_ROWS(height, pass));
  return total;
}

void PngErrorCallback(png_structp png, png_const_charp) {
  g_png.error = 1;
  png_longjmp(png, 1);
}

void PngWarningCallback(png_structp, png_const_charp) {}

}  // namespace

void PngCloseRead() {
  if (g_png.read) png_destroy_read_struct(&g_png.read, g_png.info ? &g_png.info : nullptr, nullptr);
  g_png.read = nullptr;
  g_png.info = nullptr;
  if (g_png.stream) {
    StreamClose(*g_png.stream);
    delete g_png.stream;
    g_png.stream = nullptr;
  }
}

bool PngOpenRead(const char* name, int32_t& width, int32_t& height, int32_t& rowBytes, int32_t& channels,
                 int32_t maxSide) {
  g_png.error = 0;
  PngCloseRead();
  g_png.nextChunk = kSignatureBytes;
  g_png.headerSeen = 0;
  g_png.stream = new (std::nothrow) FileStream;
  if (!g_png.stream) return false;
  if (!name || !StreamOpen(*g_png.stream, name)) {
    PngCloseRead();
    return false;
  }
  uint8_t signature[4];
  if (!StreamRead(*g_png.stream, signature, 4) || signature[1] != 'P' || signature[2] != 'N' ||
      signature[3] != 'G') {
    PngCloseRead();
    return false;
  }
  StreamSeek(*g_png.stream, 0);

  g_png.read = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!g_png.read) {
    PngCloseRead();
    return false;
  }
  if (setjmp(png_jmpbuf(g_png.read))) return false;
  png_set_error_fn(g_png.read, nullptr, PngErrorCallback, PngWarningCallback);
  png_set_chunk_malloc_max(g_png.read, kChunkBytesLimit);
  png_set_chunk_cache_max(g_png.read, kChunkCountLimit);
  png_set_user_limits(g_png.read, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
  g_png.info = png_create_info_struct(g_png.read);
  if (!g_png.info) return false;
  png_set_read_fn(g_png.read, g_png.stream, PngReadCallback);
  png_read_info(g_png.read, g_png.info);

  // The rest of the file must be able to hold the picture's compressed rows
  // before a buffer of the picture's size is made.
  const png_uint_32 fileWidth = png_get_image_width(g_png.read, g_png.info);
  const png_uint_32 fileHeight = png_get_image_height(g_png.read, g_png.info);
  const int64_t fileBits = int64_t{png_get_bit_depth(g_png.read, g_png.info)} * png_get_channels(g_png.read, g_png.info);
  const bool interlaced = png_get_interlace_type(g_png.read, g_png.info) != PNG_INTERLACE_NONE;
  const int64_t left = g_png.stream->size - g_png.stream->position;
  if (FilteredBytes(fileWidth, fileHeight, fileBits, interlaced) > left * kDeflateMostOut) return false;

  const int colourType = png_get_color_type(g_png.read, g_png.info);
  const int depth = png_get_bit_depth(g_png.read, g_png.info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_expand(g_png.read);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand(g_png.read);
  if (png_get_valid(g_png.read, g_png.info, PNG_INFO_tRNS)) png_set_expand(g_png.read);
  if (depth == 16) png_set_strip_16(g_png.read);
  if (depth < 8) png_set_packing(g_png.read);
  png_read_update_info(g_png.read, g_png.info);

  channels = png_get_channels(g_png.read, g_png.info);
  if (channels != 1 && channels != 3 && channels != 4) return false;
  const int newDepth = png_get_bit_depth(g_png.read, g_png.info);
  if (newDepth != 8) {
    std::printf("File %s has bit depth %d.\n", name, newDepth);
    std::puts("Only bit depth of 8 is supported.");
    return false;
  }
  const int newType = png_get_color_type(g_png.read, g_png.info);
  if (newType != PNG_COLOR_TYPE_RGB && newType != PNG_COLOR_TYPE_GRAY && newType != PNG_COLOR_TYPE_RGB_ALPHA) {
    std::printf("File %s has unsupported color type.\n", name);
    std::puts("Types GRAY, RGB and RGB_ALPHA are supported.");
    return false;
  }
  const png_uint_32 w = png_get_image_width(g_png.read, g_png.info);
  const png_uint_32 h = png_get_image_height(g_png.read, g_png.info);
  const png_size_t bytes = png_get_rowbytes(g_png.read, g_png.info);
  if (h == 0 || !ImageSizeAcceptable(w, h) || w > static_cast<png_uint_32>(maxSide) ||
      h > static_cast<png_uint_32>(maxSide) || bytes > static_cast<png_size_t>(w) * 4)
    return false;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  rowBytes = static_cast<int32_t>(bytes);
  return g_png.error == 0;
}

bool PngReadRows(uint8_t* data, uint8_t** rows) {
  if (setjmp(png_jmpbuf(g_png.read))) return false;
  png_read_image(g_png.read, rows);
  if (g_png.error == 0) png_read_end(g_png.read, nullptr);
  return g_png.error == 0;
}

bool ImageReadPng(ImageBuffer& image, const char* name, int32_t key, int32_t maxSide) {
  int32_t width = 0, height = 0, rowBytes = 0, channels = 0;
  if (!PngOpenRead(name, width, height, rowBytes, channels, maxSide)) {
    // A rejected file is let go at once, so it is not held open (and locked
    // against other opens) until the next PNG read.
    PngCloseRead();
    image.Clear();
    return false;
  }
  uint8_t** rows = new (std::nothrow) uint8_t*[height];
  uint8_t* data = new (std::nothrow) uint8_t[static_cast<int64_t>(rowBytes) * height + 72];
  if (!rows || !data) {
    delete[] rows;
    delete[] data;
    PngCloseRead();
    image.Clear();
    return false;
  }
  for (int32_t i = 0; i < height; ++i) rows[i] = data + static_cast<int64_t>(i) * rowBytes;
  const bool read = PngReadRows(data, rows);
  if (read) {
    image.Resize(width, height);
    image.alphaFromFile = channels == 4 ? 1 : 0;
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* src = rows[y];
      uint8_t* out = image.Pixel(0, y);
      for (int32_t x = 0; x < width; ++x, out += 4, src += channels) {
        if (channels == 4) {
          out[0] = src[0], out[1] = src[1], out[2] = src[2], out[3] = src[3];
        } else if (channels == 1) {
          out[0] = out[1] = out[2] = src[0], out[3] = 255;
        } else if (ColourKeyMatches(key, src[0], src[1], src[2])) {
          out[0] = out[1] = out[2] = out[3] = 0;
        } else {
          out[0] = src[0], out[1] = src[1], out[2] = src[2], out[3] = 255;
        }
      }
    }
  } else {
    image.Clear();
  }
  delete[] rows;
  delete[] data;
  PngCloseRead();
  return read;
}
