// Animation frames drawn per frame through the 2D commands on a real 800 x 480
// window (Mesa under Xvfb), each frame ended by the swap; and the time to save
// an 800 x 480 screenshot. The counter "per_60fps_frame" is how many frames fit
// into one frame of a 60 frames-per-second program at the measured rate. The
// sprite path against a bare GL loop is bench/sprite_path_bench.cpp.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>

#include "graphics2d/commands/draw_commands.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/sprite_commands.h"
#include "platform/window/window.h"
#include "runtime/engine_state.h"

namespace {

constexpr int32_t W = 800, H = 480;

OpenGLSorvanti* Window() {
  static OpenGLSorvanti* renderer = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return static_cast<OpenGLSorvanti*>(nullptr);
    OpenGLSorvanti* r = new OpenGLSorvanti();
    Engine().renderer = r;
    if (!r->CreateGlWindow(1, W, H, 0, 0, 0)) return static_cast<OpenGLSorvanti*>(nullptr);
    r->Init2DState();
    ImageBuffer image;
    image.Resize(64, 64);
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x) {
        uint8_t* p = image.Pixel(x, y);
        p[0] = static_cast<uint8_t>(x * 4);
        p[1] = static_cast<uint8_t>(y * 4);
        p[2] = 128;
        p[3] = (x + y) % 7 == 0 ? 0 : 255;
      }
    r->CreateSpriteFromImage(1, image, -1, false);
    r->SetSpriteFrameSize(1, 16, 16);
    ImageBuffer small;
    small.Resize(32, 32);
    for (int32_t i = 0; i < 32 * 32 * 4; ++i) small.pixels[i] = static_cast<uint8_t>(i * 7);
    r->CreateSpriteFromImage(2, small, -1, false);
    return r;
  }();
  return renderer;
}

void EndFrame() {
  PlatGlSwap(Window()->window);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Report(benchmark::State& state, int64_t count) {
  state.SetItemsProcessed(state.iterations() * count);
  // Sprites a 16.7 ms frame holds at the measured rate.
  state.counters["per_60fps_frame"] =
      benchmark::Counter(static_cast<double>(count) / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SpriteDrawAnimFrame16(benchmark::State& state) {
  if (!Window()) return state.SkipWithError("no display");
  const int32_t n = static_cast<int32_t>(state.range(0));
  int32_t frame = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < n; ++i)
      SpriteDrawAnimFrame(1, (i + frame) % 16, (i * 37 + frame) % (W - 16), (i * 53 + frame * 2) % (H - 16));
    EndFrame();
    ++frame;
  }
  Report(state, n);
}
BENCHMARK(BM_SpriteDrawAnimFrame16)->Arg(1000)->Arg(4000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SaveScreenshot800x480(benchmark::State& state) {
  if (!Window()) return state.SkipWithError("no display");
  for (int32_t i = 0; i < 200; ++i) SpriteDraw(2, (i * 37) % (W - 32), (i * 53) % (H - 32));
  const DynString name("bench_screenie.png");
  for (auto _ : state) GfxSaveScreenshot(name);
  std::remove("bench_screenie.png");
}
BENCHMARK(BM_SaveScreenshot800x480)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
