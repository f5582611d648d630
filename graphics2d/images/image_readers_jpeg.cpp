// JPEG pictures through libjpeg (interface 62). The error manager's exit jumps
// back (setjmp/longjmp) so that a damaged or foreign file is a failed read and
// never ends the process.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "graphics2d/images/image_readers.h"
#include "runtime/files/file_stream.h"
#include "runtime/log_file.h"
#include "runtime/files/memory_file.h"

namespace {

// libjpeg's whole-picture buffers (a progressive or multi-scan file keeps
// every coefficient until its last scan) may take this much, and 64 bytes
// more for each byte of the file: a file's few bytes cannot claim gigabytes
// before its scans have shown that they hold a picture.
constexpr long kWorkMemoryBase = 64L << 20;
constexpr long kWorkMemoryPerFileByte = 64;
// The picture's own buffer is made at once up to the same 64 bytes for each
// byte of the file (at least this first block), and grows beyond that only
// with the rows that arrive.
constexpr int64_t kFirstPixelBlock = 1 << 20;
constexpr int64_t kPixelBytesPerFileByte = 64;
// Rows asked of libjpeg at a time (it gives what its row groups hold).
constexpr int32_t kRowsPerCall = 16;

struct JpegError {
  jpeg_error_mgr manager;  // first, so libjpeg's pointer is also ours
  std::jmp_buf jump;
  void (*standardEmit)(j_common_ptr, int) = nullptr;
};

void JpegErrorExit(j_common_ptr info) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->output_message)(info);
  std::longjmp(error->jump, 1);
}

// libjpeg only warns when the data ends before the picture does (or before
// its end marker), and fills the rest in; such a file is damaged and refused
// at that point.
void JpegEmitMessage(j_common_ptr info, int level) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
    (*info->err->output_message)(info);
    std::longjmp(error->jump, 1);
  }
  error->standardEmit(info, level);
}

// The whole file, read through the engine's files: names are resolved as for
// every other file, memory-file names are refused as not openable.
uint8_t* ReadWholeFile(const char* name, int64_t& size) {
  if (!name || IsMemoryFileName(name)) return nullptr;
  FileStream stream;
  if (!StreamOpen(stream, name)) return nullptr;
  size = stream.size;
  uint8_t* bytes = nullptr;
  if (size > 0 && size <= INT32_MAX) bytes = new (std::nothrow) uint8_t[size];
  if (bytes && !StreamRead(stream, bytes, static_cast<int32_t>(size))) {
    delete[] bytes;
    bytes = nullptr;
  }
  StreamClose(stream);
  return bytes;
}

// Everything the decoder needs to free after a jump back.
struct JpegRead {
  jpeg_decompress_struct info;
  JpegError error;
  uint8_t* file = nullptr;
  bool created = false;
};

// Room in the image for the rows up to `needed` bytes: doubled, never past
// the whole picture.
bool GrowPixels(ImageBuffer& image, int64_t needed, int64_t total) {
  if (needed <= image.capacity) return true;
  return image.Reserve(std::min(total, std::max<int64_t>(needed, int64_t{image.capacity} * 2)));
}

// Decodes straight into the image's rows, four bytes a pixel: libjpeg turns
// grey and colour streams into R, G, B and an opaque alpha itself; the bytes
// of a four-channel stream are kept as they come. A stream of another channel
// count is not decoded: channels tells the caller.
bool DecodeJpeg(JpegRead& r, int64_t fileSize, int32_t maxSide, ImageBuffer& image, int32_t& channels) {
  r.info.err = jpeg_std_error(&r.error.manager);
  r.error.manager.error_exit = JpegErrorExit;
  r.error.standardEmit = r.error.manager.emit_message;
  r.error.manager.emit_message = JpegEmitMessage;
  if (setjmp(r.error.jump)) return false;
  jpeg_create_decompress(&r.info);
  r.created = true;
  r.info.mem->max_memory_to_use = kWorkMemoryBase + kWorkMemoryPerFileByte * static_cast<long>(fileSize);
  jpeg_mem_src(&r.info, r.file, static_cast<unsigned long>(fileSize));
  jpeg_read_header(&r.info, TRUE);
  // Refused before the decoder sizes its own buffers from the header.
  if (!ImageSizeAcceptable(r.info.image_width, r.info.image_height) || r.info.image_width > JDIMENSION(maxSide) ||
      r.info.image_height > JDIMENSION(maxSide))
    return false;
  r.info.do_fancy_upsampling = FALSE;
  const int components = r.info.num_components;
  const J_COLOR_SPACE space = r.info.jpeg_color_space;
  if ((components == 1 && space == JCS_GRAYSCALE) ||
      (components == 3 && (space == JCS_YCbCr || space == JCS_RGB)))
    r.info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&r.info);
  const int64_t w = r.info.output_width, h = r.info.output_height;
  if (!ImageSizeAcceptable(w, h)) return false;
  channels = r.info.out_color_space == JCS_EXT_RGBA ? components : r.info.output_components;
  const int64_t c = r.info.output_components;
  if (c != 1 && c != 3 && c != 4) return true;
  const int64_t rowBytes = w * 4, total = h * rowBytes;
  if (!image.Reserve(std::min(total, std::max(kFirstPixelBlock, kPixelBytesPerFileByte * fileSize)))) return false;
  JSAMPROW rows[kRowsPerCall];
  while (r.info.output_scanline < r.info.output_height) {
    const int64_t line = r.info.output_scanline;
    const int64_t count = c == 4 ? std::min<int64_t>(kRowsPerCall, h - line) : 1;
    if (!GrowPixels(image, (line + count) * rowBytes, total)) return false;
    for (int64_t i = 0; i < count; ++i) rows[i] = image.pixels + (line + i) * rowBytes;
    jpeg_read_scanlines(&r.info, rows, static_cast<JDIMENSION>(count));
    // A stream libjpeg does not convert itself (its colours unnamed) fills
    // the front of its row; spread to four bytes from the end backwards.
    if (c != 4) {
      uint8_t* row = rows[0];
      for (int64_t x = w - 1; x >= 0; --x) {
        const uint8_t* src = row + x * c;
        const uint8_t red = src[0], green = src[c == 3 ? 1 : 0], blue = src[c == 3 ? 2 : 0];
        uint8_t* out = row + x * 4;
        out[0] = red, out[1] = green, out[2] = blue, out[3] = 255;
      }
    }
  }
  jpeg_finish_decompress(&r.info);
  image.width = static_cast<int32_t>(w);
  image.height = static_cast<int32_t>(h);
  return true;
}

}  // namespace

// Into the image's pixels (its buffer reused when large enough, else grown
// as rows arrive); channels: the stream's channel count. On false the image
// holds nothing usable.
bool JpegReadFile(const char* name, ImageBuffer& image, int32_t& channels, int32_t maxSide) {
  JpegRead* r = new (std::nothrow) JpegRead;
  if (!r) return false;
  int64_t fileSize = 0;
  r->file = ReadWholeFile(name, fileSize);
  const bool ok = r->file && DecodeJpeg(*r, fileSize, maxSide, image, channels);
  if (r->created) jpeg_destroy_decompress(&r->info);
  delete[] r->file;
  delete r;
  return ok;
}

bool ImageReadJpeg(ImageBuffer& image, const char* name, int32_t maxSide) {
  int32_t channels = 0;
  image.width = image.height = 0;
  if (!JpegReadFile(name, image, channels, maxSide)) {
    image.Clear();
    return false;
  }
  if (channels != 1 && channels != 3 && channels != 4) {
    char line[64];
    std::snprintf(line, sizeof line, "JPEG: Channels: %d not supported!\n", channels);
    LogAppend(line);
    image.Clear();
    return false;
  }
  image.alphaFromFile = channels == 4 ? 1 : 0;
  return true;
}

bool ImageReadAny(ImageBuffer& image, const char* name, int32_t key, int32_t maxSide) {
  return ImageReadBmp(image, name, key, maxSide) || ImageReadPng(image, name, key, maxSide) ||
         ImageReadJpeg(image, name, maxSide);
}
