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

// The one PNG read of the program, from PngOpenRead to PngCloseRead.
struct PngReadState {
  int32_t error = 0;
  png_structp read = nullptr;
  png_infop info = nullptr;
  FileStream* stream = nullptr;
};
PngReadState g_png;

void PngReadCallback(png_structp png, png_bytep data, png_size_t length) {
  FileStream* stream = static_cast<FileStream*>(png_get_io_ptr(png));
  // A short read would leave libpng decoding bytes that were never filled in:
  // it ends the read as a failure instead.
  if (length > INT32_MAX || stream->size - stream->position < static_cast<int64_t>(length) ||
      (length > 0 && !StreamRead(*stream, data, static_cast<int32_t>(length))))
    png_error(png, "short read");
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

bool PngOpenRead(const char* name, int32_t& width, int32_t& height, int32_t& rowBytes, int32_t& channels) {
  g_png.error = 0;
  PngCloseRead();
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
  g_png.info = png_create_info_struct(g_png.read);
  if (!g_png.info) return false;
  png_set_read_fn(g_png.read, g_png.stream, PngReadCallback);
  png_read_info(g_png.read, g_png.info);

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
  if (h == 0 || !ImageSizeAcceptable(w, h) || bytes > static_cast<png_size_t>(w) * 4) return false;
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

bool ImageReadPng(ImageBuffer& image, const char* name, int32_t key) {
  int32_t width = 0, height = 0, rowBytes = 0, channels = 0;
  if (!PngOpenRead(name, width, height, rowBytes, channels)) {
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
