// PNG files through libpng: 8-bit RGBA, no interlacing, default compression
// and filtering, no background chunk. libpng errors, and a write that the
// file refuses, jump back (setjmp/longjmp) and end as a failed save.
#include <png.h>

#include <csetjmp>
#include <new>

#include "graphics2d/images/image_writers.h"
#include "runtime/files/file_stream.h"

namespace {

struct PngWrite {
  png_structp png = nullptr;
  png_infop info = nullptr;
  FileStream stream;
  png_bytep* rows = nullptr;
};

void PngWriteCallback(png_structp png, png_bytep data, png_size_t length) {
  FileStream* stream = static_cast<FileStream*>(png_get_io_ptr(png));
  if (length > INT32_MAX || !StreamWrite(*stream, data, static_cast<int32_t>(length))) png_error(png, "write failed");
}

void PngFlushCallback(png_structp) {}

void PngErrorCallback(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void PngWarningCallback(png_structp, png_const_charp) {}

// Kept apart from the caller so that nothing the jump skips lives in its frame.
bool EncodePng(PngWrite& w, const uint8_t* pixels, int32_t width, int32_t height) {
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_set_write_fn(w.png, &w.stream, PngWriteCallback, PngFlushCallback);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w.png, w.info);
  png_set_packing(w.png);
  for (int32_t i = 0; i < height; ++i)
    w.rows[i] = const_cast<png_bytep>(pixels + static_cast<int64_t>(i) * width * 4);
  png_write_image(w.png, w.rows);
  png_write_end(w.png, nullptr);
  return true;
}

}  // namespace

bool PngWriteFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height) {
  if (!name || !pixels || !ImageSizeAcceptable(width, height)) return false;
  PngWrite* w = new (std::nothrow) PngWrite;
  if (!w) return false;
  bool ok = false;
  w->rows = new (std::nothrow) png_bytep[height];
  if (w->rows && StreamCreate(w->stream, name)) {
    w->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorCallback, PngWarningCallback);
    if (w->png) w->info = png_create_info_struct(w->png);
    if (w->info) ok = EncodePng(*w, pixels, width, height);
  }
  if (w->png) png_destroy_write_struct(&w->png, w->info ? &w->info : nullptr);
  ok = StreamClose(w->stream) && ok;
  delete[] w->rows;
  delete w;
  return ok;
}
