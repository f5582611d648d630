// The runtime's sprite path against a bare GL loop, on one 800 x 480 window
// (Mesa under Xvfb), frames interleaved in one run:
//   runtime - SpriteDraw for every sprite, then FrameShow (the swap, the
//             clears of the next frame, the pump, the frame reset)
//   bare    - for every sprite a bind and one textured quad in immediate mode,
//             then the swap, an event poll and a clear, as a plain SDL + GL
//             program draws its sprites
// Both draw the same moving 32 x 32 alpha-blended sprite with the same
// texture, filter and blend function. The sprites lie on whole pixels, one
// texel to a pixel, so the runtime samples them nearest (the pixels the linear
// filter gives there); the bare loop filters nearest too, as a plain program
// drawing pixel-aligned sprites would. A frame's time runs from its first draw
// to the end of its swap and clear; its submit part ends with the last draw.
//   BM_SpriteFrames/N   - mean frame and submit times at N sprites, and
//                         runtime_over_bare of the frame times
//   BM_SpritesAt60Fps   - the largest N whose mean frame stays within 16.67 ms,
//                         for each path, and runtime_n_over_bare_n
// Needs a display (run it under Xvfb).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "graphics2d/renderer.h"
#include "graphics2d/renderer_registration.h"
#include "graphics2d/sprites/sprite_commands.h"
#include "graphics2d/sprites/texture_state.h"
#include "platform/window/window.h"
#include "runtime/engine_state.h"
#include "runtime/frame_step.h"
#include "runtime/timers.h"

namespace {

constexpr int32_t W = 800, H = 480, kSide = 32, kSprite = 1;
constexpr double kFrameAt60Fps = 1000.0 / 60.0;

OpenGLSorvanti* Window() {
  static OpenGLSorvanti* renderer = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return static_cast<OpenGLSorvanti*>(nullptr);
    TimerInit();
    RendererRegister();
    OpenGLSorvanti* r = new OpenGLSorvanti();
    Engine().renderer = r;
    if (!r->CreateGlWindow(1, W, H, 0, 0, 0)) return static_cast<OpenGLSorvanti*>(nullptr);
    r->ApplyWindowMode();
    Engine().mainWindow = r->window;
    // No frame-rate wait: the frames run as fast as they draw.
    r->SetFrameLimit(1000000, 0);
    // A ring with a transparent centre and soft edge: every pixel is blended.
    ImageBuffer image;
    image.Resize(kSide, kSide);
    for (int32_t y = 0; y < kSide; ++y)
      for (int32_t x = 0; x < kSide; ++x) {
        uint8_t* p = image.Pixel(x, y);
        const int32_t dx = 2 * x - kSide + 1, dy = 2 * y - kSide + 1, d2 = dx * dx + dy * dy;
        p[0] = static_cast<uint8_t>(x * 8);
        p[1] = static_cast<uint8_t>(y * 8);
        p[2] = 200;
        p[3] = static_cast<uint8_t>(d2 < 200 ? 0 : d2 < 600 ? 128 : 255);
      }
    r->CreateSpriteFromImage(kSprite, image, -1, false);
    return r;
  }();
  return renderer;
}

// Where sprite i of frame f lies: spread over the window, moving each frame.
int32_t SpriteX(int32_t i, int32_t f) { return (i * 37 + f * 3) % (W - kSide); }
int32_t SpriteY(int32_t i, int32_t f) { return (i * 53 + f * 2) % (H - kSide); }

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A frame's time, and the part of it spent issuing the draws (before the swap
// hands the drawing to the rasteriser).
struct FrameTimes {
  double total = 0, submit = 0;
};

FrameTimes RuntimeFrame(int32_t n, int32_t f) {
  FrameTimes t;
  const Clock::time_point start = Clock::now();
  for (int32_t i = 0; i < n; ++i) SpriteDraw(kSprite, SpriteX(i, f), SpriteY(i, f));
  t.submit = Since(start);
  FrameShow();
  t.total = Since(start);
  return t;
}

FrameTimes BareFrame(OpenGLSorvanti* r, int32_t n, int32_t f) {
  const SpriteRecord& s = r->sprites[kSprite];
  const float u = s.uExtent, v = s.vExtent, side = kSide;
  FrameTimes t;
  const Clock::time_point start = Clock::now();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, s.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  for (int32_t i = 0; i < n; ++i) {
    const float x = static_cast<float>(SpriteX(i, f)), y = static_cast<float>(SpriteY(i, f));
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, v);
    glVertex2f(x, y);
    glTexCoord2f(0, 0);
    glVertex2f(x, y + side);
    glTexCoord2f(u, 0);
    glVertex2f(x + side, y + side);
    glTexCoord2f(u, v);
    glVertex2f(x + side, y);
    glEnd();
  }
  t.submit = Since(start);
  PlatGlSwap(r->window);
  PlatMessage message;
  while (PlatMessagePeek(0, &message, true)) {
  }
  glClear(GL_COLOR_BUFFER_BIT);
  t.total = Since(start);
  // The bare loop bound and enabled behind the runtime's texture cache.
  TextureStateReset();
  return t;
}

struct Pair {
  FrameTimes runtime, bare;
};

void Add(FrameTimes& sum, const FrameTimes& t) {
  sum.total += t.total;
  sum.submit += t.submit;
}

// Mean frame times of both paths over `frames` interleaved frame pairs, at
// their own sprite counts.
Pair Interleaved(OpenGLSorvanti* r, int32_t runtimeN, int32_t bareN, int32_t frames) {
  static int32_t f = 0;
  Pair sum;
  // One unmeasured pair settles the caches at the new counts.
  RuntimeFrame(runtimeN, f);
  BareFrame(r, bareN, f++);
  for (int32_t k = 0; k < frames; ++k, ++f) {
    if (k % 2 == 0) {
      Add(sum.runtime, RuntimeFrame(runtimeN, f));
      Add(sum.bare, BareFrame(r, bareN, f));
    } else {
      Add(sum.bare, BareFrame(r, bareN, f));
      Add(sum.runtime, RuntimeFrame(runtimeN, f));
    }
  }
  for (FrameTimes* t : {&sum.runtime, &sum.bare}) {
    t->total /= frames;
    t->submit /= frames;
  }
  return sum;
}

void BM_SpriteFrames(benchmark::State& state) {
  OpenGLSorvanti* r = Window();
  if (!r) return state.SkipWithError("no display");
  const int32_t n = static_cast<int32_t>(state.range(0));
  Pair total;
  int32_t rounds = 0;
  for (auto _ : state) {
    Pair p = Interleaved(r, n, n, 20);
    Add(total.runtime, p.runtime);
    Add(total.bare, p.bare);
    ++rounds;
  }
  state.counters["runtime_ms"] = total.runtime.total / rounds;
  state.counters["bare_ms"] = total.bare.total / rounds;
  state.counters["runtime_over_bare"] = total.runtime.total / total.bare.total;
  state.counters["runtime_submit_ms"] = total.runtime.submit / rounds;
  state.counters["bare_submit_ms"] = total.bare.submit / rounds;
}
BENCHMARK(BM_SpriteFrames)->Arg(2000)->Arg(5000)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// Bisection of both counts at once, each step one interleaved measurement.
void BM_SpritesAt60Fps(benchmark::State& state) {
  OpenGLSorvanti* r = Window();
  if (!r) return state.SkipWithError("no display");
  int32_t runtimeN = 0, bareN = 0;
  for (auto _ : state) {
    int32_t rLow = 0, rHigh = 40000, bLow = 0, bHigh = 40000;
    while (rHigh - rLow > 50 || bHigh - bLow > 50) {
      const int32_t rMid = (rLow + rHigh) / 2, bMid = (bLow + bHigh) / 2;
      Pair p = Interleaved(r, rMid, bMid, 10);
      (p.runtime.total <= kFrameAt60Fps ? rLow : rHigh) = rMid;
      (p.bare.total <= kFrameAt60Fps ? bLow : bHigh) = bMid;
    }
    runtimeN = rLow;
    bareN = bLow;
  }
  state.counters["runtime_n"] = runtimeN;
  state.counters["bare_n"] = bareN;
  state.counters["runtime_n_over_bare_n"] = bareN > 0 ? static_cast<double>(runtimeN) / bareN : 0.0;
}
BENCHMARK(BM_SpritesAt60Fps)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
