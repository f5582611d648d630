// Loading 1024 x 1024 pictures: the engine's readers (BMP of its own, PNG and
// JPEG through the glue) against libpng and libjpeg alone decoding the same
// files into rows of their own layout, interleaved in one benchmark; the
// counter reader_speed_vs_library is the library's time over the reader's
// (1.0: as fast as the library alone). Then whole sprite loads.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "graphics2d/images/image_readers.h"
#include "graphics2d/renderer.h"
// The tests' picture writers make the benchmark's files.
#include "tests/graphics2d/images/image_fixtures.cpp"

namespace {

// The side of every test picture in pixels; the RGB source is 1024 × 1024 × 3 = 3,145,728 bytes.
constexpr int kSide = 1024;

// Writes the same seeded picture to disk once as BMP, RGB PNG, RGBA PNG and JPEG, and keeps the
// paths for every benchmark below.
struct Files {
  std::string bmp, png, pngAlpha, jpeg;
  Files() {
    // A fixed seed makes the files identical from run to run.
    std::mt19937 random(7);
    Bytes rgb(kSide * kSide * 3);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        uint8_t* p = &rgb[(y * kSide + x) * 3];
        // Red follows the column plus 0 to 15 of noise, green the row, and blue the low byte of x
        // ^ y. For example, x = 100, y = 40 gives red 25 plus noise, green 10 and blue 76.
        p[0] = static_cast<uint8_t>(x / 4 + random() % 16);
        p[1] = static_cast<uint8_t>(y / 4);
        p[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
      }
    BmpSpec b;
    b.width = b.height = kSide;
    // Packs the pixel as 0xRRGGBB from the same RGB data, so the BMP shows the same picture as the
    // PNG and JPEG.
    b.value = [&](int x, int y) -> uint32_t {
      const uint8_t* p = &rgb[(y * kSide + x) * 3];
      return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    };
    bmp = WriteTempFile("bench.bmp", MakeBmp(b));
    PngSpec s;
    s.width = s.height = kSide, s.colourType = PNG_COLOR_TYPE_RGB, s.rows = rgb;
    png = WriteTempFile("bench.png", MakePng(s));
    Bytes rgba(kSide * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
      rgba[i * 4] = rgb[i * 3], rgba[i * 4 + 1] = rgb[i * 3 + 1], rgba[i * 4 + 2] = rgb[i * 3 + 2];
      // i % kSide is the column. The left 512 columns are opaque, and the rest get i % 251. For
      // example, i = 1624 is column 600 of row 1, with alpha 118.
      rgba[i * 4 + 3] = static_cast<uint8_t>(i % kSide < 512 ? 255 : i % 251);
    }
    PngSpec a = s;
    a.colourType = PNG_COLOR_TYPE_RGB_ALPHA, a.rows = rgba;
    pngAlpha = WriteTempFile("bench_alpha.png", MakePng(a));
    jpeg = WriteTempFile("bench.jpg", MakeJpeg(kSide, kSide, 3, rgb, 90));
  }
};

// A function-local static: the files are written on the first call, whichever benchmark makes it,
// and the returned paths stay valid for the rest of the run.
const Files& TheFiles() {
  static Files files;
  return files;
}

void BM_ReadBmp(benchmark::State& state) {
  ImageBuffer image;
  const char* name = TheFiles().bmp.c_str();
  for (auto _ : state) benchmark::DoNotOptimize(ImageReadBmp(image, name, 0x8000FF));
}

// Decodes with libpng's default transforms, into the rows as the file lays them out. pixels and
// rows are the caller's, so repeated calls reuse them. Returns false if the file can't be opened
// or libpng reports an error.
bool LibpngAlone(const std::string& path, Bytes& pixels, std::vector<png_bytep>& rows) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on an error, after png_jmpbuf has been armed. The structs and the file
  // are released before returning false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info), height = png_get_image_height(png, info);
  pixels.resize(rowBytes * height);
  rows.resize(height);
  // Each row pointer indexes into the one pixel block, rowBytes apart, as png_read_image expects.
  for (size_t y = 0; y < height; ++y) rows[y] = &pixels[y * rowBytes];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

// Decodes the JPEG one scanline at a time into a block of output_width × output_components bytes
// per row. With jpeg_std_error, a decoding error ends the process instead of returning false.
bool LibjpegAlone(const std::string& path, Bytes& pixels) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_decompress(&c);
  jpeg_stdio_src(&c, f);
  jpeg_read_header(&c, TRUE);
  // Selects libjpeg's plain chroma upsampling rather than its smoothed one.
  c.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&c);
  const size_t rowBytes = size_t{c.output_width} * c.output_components;
  pixels.resize(rowBytes * c.output_height);
  while (c.output_scanline < c.output_height) {
    // output_scanline grows by one with each jpeg_read_scanlines call, so each call writes the
    // next row.
    JSAMPROW row = &pixels[c.output_scanline * rowBytes];
    jpeg_read_scanlines(&c, &row, 1);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  std::fclose(f);
  return true;
}

// Processor time, not wall time: each side runs on one thread, and on a busy
// machine the wall clock also counts the time spent waiting for a processor.
template <typename F>
double CpuSecondsFor(F&& body, int rounds) {
  const std::clock_t start = std::clock();
  for (int i = 0; i < rounds; ++i) body();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Both sides the same number of rounds, alternating, inside one benchmark.
template <typename Reader, typename Library>
void Compare(benchmark::State& state, Reader&& reader, Library&& library) {
  double readerSeconds = 0, librarySeconds = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    readerSeconds += CpuSecondsFor(reader, 3);
    librarySeconds += CpuSecondsFor(library, 3);
    // Both sides run 3 rounds per iteration, so one count serves both averages.
    rounds += 3;
  }
  state.counters["reader_cpu_ms"] = 1000.0 * readerSeconds / static_cast<double>(rounds);
  state.counters["library_cpu_ms"] = 1000.0 * librarySeconds / static_cast<double>(rounds);
  // A value of 0.8 means the reader takes 1.25 times the library's time, for example 25 ms against
  // 20 ms. It is 0 if the reader's time measured zero.
  state.counters["reader_speed_vs_library"] = readerSeconds > 0 ? librarySeconds / readerSeconds : 0;
}

void PngAgainstLibpng(benchmark::State& state, const std::string& path) {
  ImageBuffer image;
  Bytes pixels;
  std::vector<png_bytep> rows;
  Compare(
      state, [&] { benchmark::DoNotOptimize(ImageReadPng(image, path.c_str(), 0x8000FF)); },
      [&] { benchmark::DoNotOptimize(LibpngAlone(path, pixels, rows)); });
}

void BM_PngRgbAgainstLibpng(benchmark::State& state) { PngAgainstLibpng(state, TheFiles().png); }
void BM_PngRgbaAgainstLibpng(benchmark::State& state) { PngAgainstLibpng(state, TheFiles().pngAlpha); }

void BM_JpegAgainstLibjpeg(benchmark::State& state) {
  ImageBuffer image;
  Bytes pixels;
  const std::string& path = TheFiles().jpeg;
  Compare(
      state, [&] { benchmark::DoNotOptimize(ImageReadJpeg(image, path.c_str())); },
      [&] { benchmark::DoNotOptimize(LibjpegAlone(path, pixels)); });
}

// One renderer with a GL window for the sprite loads; null without a display.
OpenGLSorvanti* SpriteRenderer() {
  // Created once. It is null if DISPLAY is unset or empty, or if the window can't be made, and
  // every sprite benchmark then skips.
  static OpenGLSorvanti* renderer = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return static_cast<OpenGLSorvanti*>(nullptr);
    OpenGLSorvanti* r = new OpenGLSorvanti;
    if (!r->CreateGlWindow(1, 64, 64, 0, 0, 0)) return static_cast<OpenGLSorvanti*>(nullptr);
    return r;
  }();
  return renderer;
}

// Reading, bleeding, padding, the mip chain and both uploads.
void LoadSprite(benchmark::State& state, const std::string& path) {
  OpenGLSorvanti* r = SpriteRenderer();
  if (!r) {
    state.SkipWithError("no display for a GL context");
    return;
  }
  // Loads into the same sprite slot 1 each iteration.
  for (auto _ : state) benchmark::DoNotOptimize(r->LoadSprite(1, path.c_str(), 0x8000FF, false));
}

void BM_SpriteBmp(benchmark::State& state) { LoadSprite(state, TheFiles().bmp); }
void BM_SpritePng(benchmark::State& state) { LoadSprite(state, TheFiles().png); }
void BM_SpriteJpeg(benchmark::State& state) { LoadSprite(state, TheFiles().jpeg); }

}  // namespace

// Benchmarks run in this order. Each sprite benchmark reads TheFiles() before checking for a
// display, so the files exist either way.
BENCHMARK(BM_SpriteBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRgbAgainstLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRgbaAgainstLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegAgainstLibjpeg)->Unit(benchmark::kMillisecond);
