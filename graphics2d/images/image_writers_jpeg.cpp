// JPEG files through libjpeg (interface 62): RGB, libjpeg defaults with
// quality 80 and baseline forced; alpha is dropped. The picture is compressed
// into memory and written with one checked write; the error manager's exit
// jumps back, so a libjpeg error is a failed save, never the end of the process.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <jpeglib.h>

#include "graphics2d/images/image_writers.h"
#include "runtime/files/file_stream.h"

namespace {

struct JpegWriteError {
  jpeg_error_mgr manager;  // first, so libjpeg's pointer is also ours
  std::jmp_buf jump;
};

void JpegWriteErrorExit(j_common_ptr info) {
  JpegWriteError* error = reinterpret_cast<JpegWriteError*>(info->err);
  std::longjmp(error->jump, 1);
}

struct JpegWrite {
  jpeg_compress_struct info;
  JpegWriteError error;
  uint8_t* rgb = nullptr;
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  bool created = false;
};

bool EncodeJpeg(JpegWrite& w, const uint8_t* pixels, int32_t width, int32_t height) {
  w.info.err = jpeg_std_error(&w.error.manager);
  w.error.manager.error_exit = JpegWriteErrorExit;
  if (setjmp(w.error.jump)) return false;
  jpeg_create_compress(&w.info);
  w.created = true;
  jpeg_mem_dest(&w.info, &w.out, &w.outSize);
  w.info.image_width = static_cast<JDIMENSION>(width);
  w.info.image_height = static_cast<JDIMENSION>(height);
  w.info.input_components = 3;
  w.info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&w.info);
  jpeg_set_quality(&w.info, 80, TRUE);
  jpeg_start_compress(&w.info, TRUE);
  const int64_t count = static_cast<int64_t>(width) * height;
  for (int64_t i = 0; i < count; ++i) {
    w.rgb[i * 3] = pixels[i * 4];
    w.rgb[i * 3 + 1] = pixels[i * 4 + 1];
    w.rgb[i * 3 + 2] = pixels[i * 4 + 2];
  }
  while (w.info.next_scanline < w.info.image_height) {
    JSAMPROW row = w.rgb + static_cast<int64_t>(w.info.next_scanline) * width * 3;
    jpeg_write_scanlines(&w.info, &row, 1);
  }
  jpeg_finish_compress(&w.info);
  return true;
}

}  // namespace

bool JpegWriteFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height) {
  if (!name || !pixels || !ImageSizeAcceptable(width, height)) return false;
  JpegWrite* w = new (std::nothrow) JpegWrite;
  if (!w) return false;
  bool ok = false;
  w->rgb = new (std::nothrow) uint8_t[static_cast<size_t>(width) * height * 3];
  if (w->rgb) ok = EncodeJpeg(*w, pixels, width, height);
  if (w->created) jpeg_destroy_compress(&w->info);
  if (ok) {
    FileStream stream;
    ok = w->outSize <= INT32_MAX && StreamCreate(stream, name) &&
         StreamWrite(stream, w->out, static_cast<int32_t>(w->outSize));
    ok = StreamClose(stream) && ok;
  }
  std::free(w->out);
  delete[] w->rgb;
  delete w;
  return ok;
}
