// PNG pictures through libpng. Every libpng error jumps back (setjmp/longjmp)
// into the glue function that called the library and ends as a failed read;
// no damaged file can end the process.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "graphics2d/images/image_passes.h"
#include "graphics2d/images/image_readers.h"
#include "runtime/files/file_stream.h"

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

// How the rows of one picture reach four bytes a pixel: grey into R, G and
// B; colour through the key test; alpha 255 but for keyed pixels.
struct RowSpread {
  int32_t width;
  int32_t channels;
  int32_t key;
};

uint32_t SpreadPixel(const RowSpread& s, uint8_t red, uint8_t green, uint8_t blue) {
  if (ColourKeyMatches(s.key, red, green, blue)) return 0;
  return uint32_t{red} | uint32_t{green} << 8 | uint32_t{blue} << 16 | 0xFF000000u;
}

void StorePixel(uint8_t* out, uint32_t rgba) {
  out[0] = static_cast<uint8_t>(rgba), out[1] = static_cast<uint8_t>(rgba >> 8);
  out[2] = static_cast<uint8_t>(rgba >> 16), out[3] = static_cast<uint8_t>(rgba >> 24);
}

// From a row of one or three bytes a pixel into a row of four. The sizes and
// the key are held in locals: the stores into the row could otherwise alias them.
void SpreadRow(const RowSpread& s, const uint8_t* in, uint8_t* out) {
  const int32_t width = s.width;
  if (s.channels == 1) {
    for (int32_t x = 0; x < width; ++x, out += 4) out[0] = out[1] = out[2] = in[x], out[3] = 255;
    return;
  }
  // A key outside 0x00BBGGRR (-1 among them) matches no pixel: no 24-bit
  // colour equals the word it stands for here.
  const uint32_t key = s.key < 0 || s.key > 0xFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(s.key);
  auto spread = [key](uint32_t rgb) { return rgb == key ? 0u : rgb | 0xFF000000u; };
  int32_t x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Four pixels from three words: r0 g0 b0 r1 | g1 b1 r2 g2 | b2 r3 g3 b3.
    for (; x + 4 <= width; x += 4, in += 12, out += 16) {
      uint32_t w[3], p[4];
      std::memcpy(w, in, 12);
      p[0] = spread(w[0] & 0xFFFFFF);
      p[1] = spread(w[0] >> 24 | (w[1] & 0xFFFF) << 8);
      p[2] = spread(w[1] >> 16 | (w[2] & 0xFF) << 16);
      p[3] = spread(w[2] >> 8);
      std::memcpy(out, p, 16);
    }
  }
  for (; x < width; ++x, in += 3, out += 4) {
    const uint32_t rgba = spread(uint32_t{in[0]} | uint32_t{in[1]} << 8 | uint32_t{in[2]} << 16);
    out[0] = static_cast<uint8_t>(rgba), out[1] = static_cast<uint8_t>(rgba >> 8);
    out[2] = static_cast<uint8_t>(rgba >> 16), out[3] = static_cast<uint8_t>(rgba >> 24);
  }
}

// The same in place, for a row libpng left at the front of its four-byte
// slots: from the end backwards, so no pixel is overwritten before it is read.
void SpreadRowInPlace(const RowSpread& s, uint8_t* row) {
  for (int32_t x = s.width - 1; x >= 0; --x) {
    const uint8_t* in = row + static_cast<int64_t>(x) * s.channels;
    const uint32_t rgba = s.channels == 1 ? (in[0] * 0x010101u) | 0xFF000000u : SpreadPixel(s, in[0], in[1], in[2]);
    StorePixel(row + static_cast<int64_t>(x) * 4, rgba);
  }
}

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

// Rows into the row table. A picture of one or three channels is spread to
// four while each row is still in the cache: row by row through the scratch
// row, or, for an interlaced picture whose rows are only whole after the last
// pass, in place at the end.
bool PngReadRows(uint8_t* scratch, uint8_t** rows, const RowSpread& spread) {
  if (setjmp(png_jmpbuf(g_png.read))) return false;
  const png_uint_32 height = png_get_image_height(g_png.read, g_png.info);
  const bool spreading = spread.channels != 4;
  if (png_get_interlace_type(g_png.read, g_png.info) == PNG_INTERLACE_NONE) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(g_png.read, spreading ? scratch : rows[y], nullptr);
      if (spreading) SpreadRow(spread, scratch, rows[y]);
    }
  } else {
    png_read_image(g_png.read, rows);
    if (spreading)
      for (png_uint_32 y = 0; y < height; ++y) SpreadRowInPlace(spread, rows[y]);
  }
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
  // libpng writes each row into the picture's own row, or into a scratch row
  // spread from there when the picture has fewer than four channels.
  uint8_t** rows = new (std::nothrow) uint8_t*[height];
  uint8_t* scratch = channels == 4 ? nullptr : new (std::nothrow) uint8_t[rowBytes];
  if (!rows || (channels != 4 && !scratch)) {
    delete[] rows;
    delete[] scratch;
    PngCloseRead();
    image.Clear();
    return false;
  }
  image.ResizeForOverwrite(width, height);
  for (int32_t i = 0; i < height; ++i) rows[i] = image.Pixel(0, i);
  const bool read = PngReadRows(scratch, rows, RowSpread{width, channels, key});
  if (read) {
    image.alphaFromFile = channels == 4 ? 1 : 0;
  } else {
    image.Clear();
  }
  delete[] scratch;
  delete[] rows;
  PngCloseRead();
  return read;
}
