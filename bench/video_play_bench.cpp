// A 640 x 360, 30 frames-per-second, 10-second movie (H.264 with AAC sound,
// made by ffmpeg) played by VideoPlayOnce in an 800 x 480 window on Mesa under
// Xvfb, its sound going to the sound output. Counters:
//   frames_in_file         pictures in the file (ffprobe counts them)
//   frames_shown           pictures drawn and swapped
//   shown_per_file_frame   frames_shown / frames_in_file; the goal is 1.0
//   cpu_per_core           process CPU time over the playing time (every
//                          thread, Mesa's included); the goal is below 0.5
// The baseline, run first in the same program, plays the same movie with
// nothing drawn or swapped (demuxing, decoding, conversion and sound only);
// the full run's cpu_over_decode_only is its CPU time over the baseline's,
// so the drawing's share of the cost reads off it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "devices/video/video_commands.h"
#include "devices/video/video_screen.h"
#include "graphics2d/renderer.h"
#include "platform/audio/audio.h"
#include "runtime/engine_state.h"

namespace {

constexpr int32_t W = 800, H = 480;

std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

// The movie, made once; empty when ffmpeg is missing.
const std::string& Movie() {
  static const std::string path = [] {
    const std::string out = TempFolder() + "/bench_640x360_30fps_10s.mp4";
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i testsrc2=s=640x360:r=30:d=10 "
        "-f lavfi -i sine=f=440:sample_rate=44100:d=10 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" +
        out + "' </dev/null";
    return std::system(command.c_str()) == 0 ? out : std::string();
  }();
  return path;
}

int64_t FramesInFile() {
  const std::string command = "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                              "stream=nb_read_frames -of csv=p=0 '" + Movie() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 0;
  long long frames = 0;
  if (std::fscanf(pipe, "%lld", &frames) != 1) frames = 0;
  pclose(pipe);
  return frames;
}

OpenGLSorvanti* Window() {
  static OpenGLSorvanti* renderer = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return static_cast<OpenGLSorvanti*>(nullptr);
    auto* r = new OpenGLSorvanti();
    Engine().renderer = r;
    if (!r->CreateGlWindow(1, W, H, 0, 0, 0)) return static_cast<OpenGLSorvanti*>(nullptr);
    r->Init2DState();
    AudioOpen();
    return r;
  }();
  return renderer;
}

int64_t shown = 0;
const VideoScreen* real = nullptr;

const VideoScreen kCounting = {
    .clientSize = [](int32_t* w, int32_t* h) { real->clientSize(w, h); },
    .draw =
        [](const PlatMediaPicture& picture, const VideoRect& dest) {
          ++shown;
          real->draw(picture, dest);
        },
    .present = [] { real->present(); },
    .release = [] { real->release(); },
};

const VideoScreen kNothingDrawn = {
    .clientSize = [](int32_t* w, int32_t* h) { real->clientSize(w, h); },
    .draw = [](const PlatMediaPicture&, const VideoRect&) { ++shown; },
    .present = [] {},
    .release = [] {},
};

double baselineCpuSeconds = 0.0;

void Play(benchmark::State& state, const VideoScreen& screen, bool baseline) {
  if (!Window()) {
    state.SkipWithError("no display: run under Xvfb");
    return;
  }
  if (Movie().empty()) {
    state.SkipWithError("ffmpeg could not make the movie");
    return;
  }
  real = &VideoScreenGet();
  VideoScreenSet(&screen);
  const DynString movie(Movie().c_str());
  double cpuSeconds = 0.0, wallSeconds = 0.0;
  for (auto _ : state) {
    shown = 0;
    const std::clock_t cpu0 = std::clock();
    const auto wall0 = std::chrono::steady_clock::now();
    VideoPlayOnce(movie);
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    cpuSeconds = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  }
  VideoScreenSet(nullptr);
  const int64_t inFile = FramesInFile();
  state.counters["frames_in_file"] = static_cast<double>(inFile);
  state.counters["frames_shown"] = static_cast<double>(shown);
  state.counters["shown_per_file_frame"] = inFile > 0 ? static_cast<double>(shown) / inFile : 0.0;
  state.counters["cpu_per_core"] = wallSeconds > 0 ? cpuSeconds / wallSeconds : 0.0;
  if (baseline) {
    baselineCpuSeconds = cpuSeconds;
  } else if (baselineCpuSeconds > 0) {
    state.counters["cpu_over_decode_only"] = cpuSeconds / baselineCpuSeconds;
  }
}

void BM_MovieDecodedOnly(benchmark::State& state) { Play(state, kNothingDrawn, true); }
void BM_MoviePlayedInTheWindow(benchmark::State& state) { Play(state, kCounting, false); }

BENCHMARK(BM_MovieDecodedOnly)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MoviePlayedInTheWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
