/*
 * Builds picture files for the reader tests. MakeBmp writes a BMP header, palette and padded rows
 * by hand in little-endian order. MakePng and MakeJpeg drive libpng and libjpeg with output kept
 * in memory, and DecodeJpegPlain gives libjpeg's own decode to compare against. WriteTempFile
 * saves bytes under TMPDIR or /tmp, and MemoryFixture keeps a copy registered as a memory file
 * until it is destroyed.
 */
#include "image_fixtures.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/files/memory_file.h"

namespace {

// Low byte first, as BMP stores its fields.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// libpng's write callback appends each chunk to the Bytes set as its I/O pointer; flushing has
// nothing to do.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void PngFlush(png_structp) {}

}  // namespace

Bytes MakeBmp(const BmpSpec& s) {
  // Rows are padded to whole 4-byte words: 9 pixels at 24 bits give (216 + 31) / 32 * 4 = 28.
  const int rowBytes = (s.bits * s.width + 31) / 32 * 4;
  const int entrySize = s.core ? 3 : 4;
  const int headerSize = s.core ? 12 : 40;
  // The pixel data starts after the 14-byte file header, the info header and the palette: 8 bits
  // with 16 entries give 14 + 40 + 64 = 118.
  const uint32_t offset = 14 + headerSize + static_cast<uint32_t>(s.palette.size()) * entrySize;
  Bytes b = {'B', 'M'};
  Put32(b, offset + rowBytes * s.height);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, headerSize);
  if (s.core) {
    Put16(b, s.width);
    Put16(b, s.height);
    Put16(b, 1);
    Put16(b, s.bits);
  } else {
    Put32(b, static_cast<uint32_t>(s.width));
    // A negative height marks rows stored top first.
    Put32(b, static_cast<uint32_t>(s.topFirst ? -s.height : s.height));
    Put16(b, 1);
    Put16(b, s.bits);
    // Compression, image size, both resolutions, colours used and important colours all stay zero,
    // which means uncompressed.
    for (int i = 0; i < 6; ++i) Put32(b, 0);
  }
  // Palette entries are stored blue, green, red, with a fourth pad byte outside the core format.
  for (uint32_t c : s.palette) {
    b.push_back(c & 0xFF);
    b.push_back((c >> 8) & 0xFF);
    b.push_back((c >> 16) & 0xFF);
    if (!s.core) b.push_back(0);
  }
  for (int i = 0; i < s.height; ++i) {
    // Rows are stored bottom first unless topFirst is set.
    const int y = s.topFirst ? i : s.height - 1 - i;
    Bytes row(rowBytes, 0);
    for (int x = 0; x < s.width; ++x) {
      const uint32_t v = s.value(x, y);
      switch (s.bits) {
        // Packed pixels put the leftmost one in the high bits: bit 7 for 1 bit, the high nibble
        // for 4 bits.
        case 1: row[x / 8] |= (v & 1) << (7 - x % 8); break;
        case 4: row[x / 2] |= (v & 15) << (x % 2 ? 0 : 4); break;
        case 8: row[x] = v & 0xFF; break;
        case 16: row[x * 2] = v & 0xFF, row[x * 2 + 1] = (v >> 8) & 0xFF; break;
        // 24 and 32 bits write blue, green, red; the fourth byte at 32 bits stays 0.
        default: {
          uint8_t* p = &row[x * (s.bits / 8)];
          p[0] = v & 0xFF, p[1] = (v >> 8) & 0xFF, p[2] = (v >> 16) & 0xFF;
        }
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

Bytes MakePng(const PngSpec& s) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Any libpng error jumps back here, and an empty result is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, s.width, s.height, s.depth, s.colourType, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (uint32_t c : s.palette)
    palette.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!s.transparency.empty())
    png_set_tRNS(png, info, s.transparency.data(), static_cast<int>(s.transparency.size()), nullptr);
  png_write_info(png, info);
  // rows must hold height rows of equal length, since the row length is derived by division.
  const size_t rowBytes = s.rows.size() / s.height;
  // For Adam7 each pass is handed every full row, and libpng picks out that pass's pixels.
  const int passes = s.interlaced ? png_set_interlace_handling(png) : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < s.height; ++y) png_write_row(png, s.rows.data() + y * rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes MakeJpeg(int width, int height, int channels, const Bytes& pixels, int quality, bool progressive) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = width;
  c.image_height = height;
  c.input_components = channels;
  c.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  // TRUE limits the quantisation tables to baseline values.
  jpeg_set_quality(&c, quality, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    // Rows are packed without padding, at width * channels bytes each.
    JSAMPROW row = const_cast<uint8_t*>(pixels.data()) + c.next_scanline * width * channels;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  Bytes out(mem, mem + size);
  jpeg_destroy_compress(&c);
  // jpeg_mem_dest allocated the buffer with malloc, so it is freed only after the copy into out.
  std::free(mem);
  return out;
}

Bytes DecodeJpegPlain(const Bytes& file, int& width, int& height, int& channels) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&d, TRUE);
  // Set between the header and the start of decompression, matching how the reader decodes.
  d.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&d);
  width = static_cast<int>(d.output_width), height = static_cast<int>(d.output_height);
  channels = d.output_components;
  Bytes out(static_cast<size_t>(width) * height * channels);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = out.data() + static_cast<size_t>(d.output_scanline) * width * channels;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return out;
}

std::string WriteTempFile(const std::string& leaf, const Bytes& bytes) {
  const char* tmp = std::getenv("TMPDIR");
  // Without a non-empty TMPDIR the file goes to /tmp.
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + leaf;
  // If the file can't be opened, the path is still returned, and reading it fails later.
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

MemoryFixture::MemoryFixture(const Bytes& bytes) : data(bytes) {
  // An empty input gets one padding byte so that data() points somewhere, but the registered size
  // stays bytes.size(), which is 0.
  if (data.empty()) data.push_back(0);
  name = MemoryFileRegister(data.data(), static_cast<int64_t>(bytes.size())).c_str();
}

// Unregistering is keyed by the same data pointer that was registered, so data must not be resized
// in between.
MemoryFixture::~MemoryFixture() { MemoryFileUnregister(data.data()); }
