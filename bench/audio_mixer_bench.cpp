// The mixer's cost for one second of output (22050 stereo frames) with 64
// looping sounds at once: half 16-bit stereo at the output rate, half 8-bit
// mono at 11025 Hz (stepped between frames), each at its own volume and pan.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"

namespace {

void BM_MixOneSecondOf64Sounds(benchmark::State& state) {
  auto mixer = std::make_unique<AudioMixer>();
  const int sounds = static_cast<int>(state.range(0));
  for (int i = 0; i < sounds; ++i) {
    const bool wide = i % 2 == 0;
    AudioFormat format;
    format.samplesPerSecond = wide ? 22050 : 11025;
    format.channels = wide ? 2 : 1;
    format.bits = wide ? 16 : 8;
    format.blockAlign = static_cast<uint16_t>(format.channels * format.bits / 8);
    const uint32_t bytes = 8192 + 4 * static_cast<uint32_t>(i);  // lengths apart, so ends differ
    uint32_t b = mixer->Create(bytes, format);
    uint8_t* data = mixer->Bytes(b, nullptr);
    for (uint32_t k = 0; k < bytes; ++k) data[k] = static_cast<uint8_t>(k * 7 + i);
    mixer->SetVolume(b, -100 * (i % 20));
    mixer->SetPan(b, (i % 9 - 4) * 1000);
    mixer->Play(b, true);
  }
  std::vector<int16_t> out(22050 * 2);
  for (auto _ : state) {
    mixer->Mix(out.data(), 22050);
    benchmark::DoNotOptimize(out.data());
  }
  // Seconds of audio per second of work: how far ahead of real time it runs.
  state.counters["audio_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecondOf64Sounds)->Arg(64)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
