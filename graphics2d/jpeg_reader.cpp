// JPEG pictures through libjpeg (interface 62). The error manager's exit jumps
// back (setjmp/longjmp) so that a damaged or foreign file is a failed read and
// never ends the process.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "graphics2d/image_readers.h"
#include "runtime/file_stream.h"
#include "runtime/log_file.h"
#include "runtime/memory_file.h"

namespace {

// libjpeg's whole-picture buffers (a progressive or multi-scan file keeps
// every coefficient until its last scan) may take this much, and 64 bytes
// more for each byte of the file: a file's few bytes cannot claim gigabytes
// before its scans have shown that they hold a picture.
constexpr long kWorkMemoryBase = 64L << 20;
constexpr long kWorkMemoryPerFileByte = 64;
// The decoded rows grow with the rows that arrive, from this first block on.
constexpr int64_t kFirstPixelBlock = 1 << 20;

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
  uint8_t* pixels = nullptr;  // from malloc, grown as rows arrive
  bool created = false;
};

// Room for the rows up to `needed` bytes: doubled, never past the whole picture.
bool GrowPixels(JpegRead& r, int64_t needed, int64_t total, int64_t& capacity) {
  if (needed <= capacity) return true;
  const int64_t grown = std::min(total, std::max({needed, capacity * 2, kFirstPixelBlock}));
  void* bigger = std::realloc(r.pixels, static_cast<size_t>(grown));
  if (!bigger) return false;
  r.pixels = static_cast<uint8_t*>(bigger);
  capacity = grown;
  return true;
}

bool DecodeJpeg(JpegRead& r, int64_t fileSize, int32_t maxSide, int32_t& width, int32_t& height,
                int32_t& channels) {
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
  jpeg_start_decompress(&r.info);
  const int64_t w = r.info.output_width, h = r.info.output_height;
  const int64_t c = r.info.output_components;
  if (!ImageSizeAcceptable(w, h) || c < 1 || c > 4) return false;
  const int64_t rowBytes = w * c;
  int64_t capacity = 0;
  while (r.info.output_scanline < r.info.output_height) {
    const int64_t line = r.info.output_scanline;
    if (!GrowPixels(r, (line + 1) * rowBytes, h * rowBytes, capacity)) return false;
    JSAMPROW row = r.pixels + line * rowBytes;
    jpeg_read_scanlines(&r.info, &row, 1);
  }
  jpeg_finish_decompress(&r.info);
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  channels = static_cast<int32_t>(c);
  return true;
}

}  // namespace

// pixels: width x height x channels bytes from malloc, which the caller frees.
bool JpegReadFile(const char* name, int32_t& width, int32_t& height, int32_t& channels, uint8_t*& pixels,
                  int32_t maxSide) {
  pixels = nullptr;
  JpegRead* r = new (std::nothrow) JpegRead;
  if (!r) return false;
  int64_t fileSize = 0;
  r->file = ReadWholeFile(name, fileSize);
  bool ok = r->file && DecodeJpeg(*r, fileSize, maxSide, width, height, channels);
  if (r->created) jpeg_destroy_decompress(&r->info);
  delete[] r->file;
  if (ok)
    pixels = r->pixels;
  else
    std::free(r->pixels);
  delete r;
  return ok;
}

bool ImageReadJpeg(ImageBuffer& image, const char* name, int32_t maxSide) {
  int32_t width = 0, height = 0, channels = 0;
  uint8_t* pixels = nullptr;
  if (!JpegReadFile(name, width, height, channels, pixels, maxSide)) {
    image.Clear();
    return false;
  }
  if (channels != 1 && channels != 3 && channels != 4) {
    char line[64];
    std::snprintf(line, sizeof line, "JPEG: Channels: %d not supported!\n", channels);
    LogAppend(line);
    std::free(pixels);
    image.Clear();
    return false;
  }
  image.Resize(width, height);
  image.alphaFromFile = channels == 4 ? 1 : 0;
  const uint8_t* src = pixels;
  uint8_t* out = image.pixels;
  for (int64_t i = 0, n = static_cast<int64_t>(width) * height; i < n; ++i, out += 4, src += channels) {
    if (channels == 1) {
      out[0] = out[1] = out[2] = src[0];
      out[3] = 255;
    } else {
      out[0] = src[0], out[1] = src[1], out[2] = src[2];
      out[3] = channels == 4 ? src[3] : 255;
    }
  }
  std::free(pixels);
  return true;
}

bool ImageReadAny(ImageBuffer& image, const char* name, int32_t key, int32_t maxSide) {
  return ImageReadBmp(image, name, key, maxSide) || ImageReadPng(image, name, key, maxSide) ||
         ImageReadJpeg(image, name, maxSide);
}
