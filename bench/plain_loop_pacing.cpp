// The yardstick of the game's frame pacing: a plain loop on the platform's
// SDL window and GL context that clears, swaps, polls the events and sleeps
// to an absolute deadline on the monotonic clock, 30 frames per second, for
// $PLAIN_LOOP_SECONDS (default 20). bench/game_pacing_whole.sh runs it beside
// the game with the same frame stamper preloaded; its own counters give the
// intervals' deviation from 33.33 ms (p50, p99) and its share of one core.
// Needs a display (run it under Xvfb).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <vector>

#include "platform/system/system.h"
#include "platform/window/window.h"

namespace {

void BM_PlainLoop30Fps(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display || !PlatVideoInit()) return state.SkipWithError("no display");
  const PlatHandle window = PlatWindowCreate("plain loop", 800, 480, 0);
  const PlatHandle context = window ? PlatGlContextCreate(window) : 0;
  if (!context || !PlatGlMakeCurrent(window, context)) return state.SkipWithError("no GL context");
  PlatWindowShow(window);
  const char* secondsText = std::getenv("PLAIN_LOOP_SECONDS");
  const int64_t seconds = secondsText && std::atoi(secondsText) > 0 ? std::atoi(secondsText) : 20;
  const int64_t frameUs = 1000000 / 30, frames = seconds * 30;
  std::vector<double> deviation;
  double cpuSeconds = 0.0;
  for (auto _ : state) {
    deviation.clear();
    const std::clock_t cpu0 = std::clock();
    int64_t deadline = PlatSystem().clockMicros(), last = -1;
    for (int64_t i = 0; i < frames; ++i) {
      glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      PlatGlSwap(window);
      const int64_t now = PlatSystem().clockMicros();
      if (last >= 0) deviation.push_back(std::fabs(static_cast<double>(now - last) - 1e6 / 30) / 1000.0);
      last = now;
      PlatMessage message;
      while (PlatMessagePeek(0, &message, true)) {
      }
      deadline += frameUs;
      PlatSystem().sleepUntilMicros(deadline);
    }
    cpuSeconds += static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  }
  std::sort(deviation.begin(), deviation.end());
  auto at = [&](double q) { return deviation[static_cast<size_t>(q * static_cast<double>(deviation.size() - 1))]; };
  state.counters["p50_deviation_ms"] = at(0.5);
  state.counters["p99_deviation_ms"] = at(0.99);
  state.counters["cpu_share"] = cpuSeconds / (static_cast<double>(seconds) * state.iterations());
  PlatGlMakeCurrent(window, 0);
  PlatGlContextDelete(context);
  PlatWindowDestroy(window);
}
BENCHMARK(BM_PlainLoop30Fps)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
