// Loading 1024 x 1024 pictures: the engine's readers (BMP of its own, PNG and
// JPEG through the glue) next to libpng and libjpeg alone decoding the same
// files.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "graphics2d/image_readers.h"
#include "graphics2d/renderer.h"
// The tests' picture writers make the benchmark's files.
#include "tests/graphics2d/image_fixtures.cpp"

namespace {

constexpr int kSide = 1024;

struct Files {
  std::string bmp, png, jpeg;
  Files() {
    std::mt19937 random(7);
    Bytes rgb(kSide * kSide * 3);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        uint8_t* p = &rgb[(y * kSide + x) * 3];
        p[0] = static_cast<uint8_t>(x / 4 + random() % 16);
        p[1] = static_cast<uint8_t>(y / 4);
        p[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
      }
    BmpSpec b;
    b.width = b.height = kSide;
    b.value = [&](int x, int y) -> uint32_t {
      const uint8_t* p = &rgb[(y * kSide + x) * 3];
      return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    };
    bmp = WriteTempFile("bench.bmp", MakeBmp(b));
    PngSpec s;
    s.width = s.height = kSide, s.colourType = PNG_COLOR_TYPE_RGB, s.rows = rgb;
    png = WriteTempFile("bench.png", MakePng(s));
    jpeg = WriteTempFile("bench.jpg", MakeJpeg(kSide, kSide, 3, rgb, 90));
  }
};

const Files& TheFiles() {
  static Files files;
  return files;
}

void BM_ReadBmp(benchmark::State& state) {
  ImageBuffer image;
  const char* name = TheFiles().bmp.c_str();
  for (auto _ : state) benchmark::DoNotOptimize(ImageReadBmp(image, name, 0x8000FF));
}

void BM_ReadPng(benchmark::State& state) {
  ImageBuffer image;
  const char* name = TheFiles().png.c_str();
  for (auto _ : state) benchmark::DoNotOptimize(ImageReadPng(image, name, 0x8000FF));
}

void BM_ReadJpeg(benchmark::State& state) {
  ImageBuffer image;
  const char* name = TheFiles().jpeg.c_str();
  for (auto _ : state) benchmark::DoNotOptimize(ImageReadJpeg(image, name));
}

void BM_LibpngAlone(benchmark::State& state) {
  Bytes pixels(kSide * kSide * 3);
  std::vector<png_bytep> rows(kSide);
  for (int y = 0; y < kSide; ++y) rows[y] = &pixels[y * kSide * 3];
  for (auto _ : state) {
    std::FILE* f = std::fopen(TheFiles().png.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
      state.SkipWithError("libpng failed");
      break;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
  }
}

void BM_LibjpegAlone(benchmark::State& state) {
  Bytes pixels(kSide * kSide * 3);
  for (auto _ : state) {
    std::FILE* f = std::fopen(TheFiles().jpeg.c_str(), "rb");
    jpeg_decompress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_decompress(&c);
    jpeg_stdio_src(&c, f);
    jpeg_read_header(&c, TRUE);
    c.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&c);
    while (c.output_scanline < c.output_height) {
      JSAMPROW row = &pixels[c.output_scanline * kSide * 3];
      jpeg_read_scanlines(&c, &row, 1);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    std::fclose(f);
  }
}

// One renderer with a GL window for the sprite loads; null without a display.
OpenGLSorvanti* SpriteRenderer() {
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
  for (auto _ : state) benchmark::DoNotOptimize(r->LoadSprite(1, path.c_str(), 0x8000FF, false));
}

void BM_SpriteBmp(benchmark::State& state) { LoadSprite(state, TheFiles().bmp); }
void BM_SpritePng(benchmark::State& state) { LoadSprite(state, TheFiles().png); }
void BM_SpriteJpeg(benchmark::State& state) { LoadSprite(state, TheFiles().jpeg); }

}  // namespace

BENCHMARK(BM_SpriteBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegAlone)->Unit(benchmark::kMillisecond);
