// Frame pacing on the real clock: 300 frames presented through the renderer's
// ShowScreen at a limit of 30 and of 60 frames per second, each frame doing
// a little drawing. Reports the mean interval between presents, the 99th
// percentile of each interval's deviation from the frame time, and the CPU
// time the process spends per frame (almost all of it in the wait).
// Needs a display (run it under Xvfb).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "runtime/timers.h"

namespace {

OpenGLSorvanti* Window() {
  static OpenGLSorvanti* renderer = [] {
    TimerInit();  // the high-resolution clock, as start-up chooses it
    OpenGLSorvanti* r = new OpenGLSorvanti();
    Engine().renderer = r;
    if (!r->CreateGlWindow(0, 800, 480, 0, 60, 0)) return static_cast<OpenGLSorvanti*>(nullptr);
    r->ApplyWindowMode();
    return r;
  }();
  return renderer;
}

void BM_FramePacing(benchmark::State& state) {
  OpenGLSorvanti* r = Window();
  if (!r) {
    state.SkipWithError("no window (no display?)");
    return;
  }
  const int32_t fps = static_cast<int32_t>(state.range(0));
  const int frames = 300;
  const double frameTime = 1000.0 / fps;
  std::vector<double> intervals;
  double cpuMs = 0.0;
  for (auto _ : state) {
    r->SetFrameLimit(fps, 1);
    r->nextFrameTime = TimerReadMs();
    r->ShowScreen(nullptr);  // start on the schedule
    intervals.clear();
    std::clock_t cpu0 = std::clock();
    double last = TimerReadMs();
    for (int i = 0; i < frames; ++i) {
      glClear(GL_COLOR_BUFFER_BIT);
      r->ShowScreen(nullptr);
      double now = TimerReadMs();
      intervals.push_back(now - last);
      last = now;
    }
    cpuMs += 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  }
  double sum = 0.0;
  std::vector<double> deviation;
  for (double d : intervals) {
    sum += d;
    deviation.push_back(std::fabs(d - frameTime));
  }
  std::sort(deviation.begin(), deviation.end());
  state.counters["mean_interval_ms"] = sum / intervals.size();
  state.counters["frame_time_ms"] = frameTime;
  state.counters["p99_deviation_ms"] = deviation[static_cast<size_t>(0.99 * (deviation.size() - 1))];
  state.counters["cpu_ms_per_frame"] = cpuMs / (static_cast<double>(state.iterations()) * frames);
  state.counters["cpu_share"] = cpuMs / (static_cast<double>(state.iterations()) * frames * frameTime);
}
BENCHMARK(BM_FramePacing)->Arg(30)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
