/*
 * Stands in for the sound output in tests. It holds one function-local fake that records each
 * buffer call it is told of and keeps the mixer it was opened with. Lock and Unlock do nothing,
 * because no thread mixes; frames are mixed only when a test asks for them.
 */
#include "platform/audio_fake.h"

#include <cstddef>

#include "platform/audio_mixer.h"
#include "platform/audio_output.h"

namespace {

class FakeOutput final : public AudioOutput {
 public:
  bool Open(AudioMixer& m) override {
    // With the device marked unavailable, no mixer is kept, so AudioFakeMix returns silence.
    if (!available) return false;
    mixer = &m;
    return true;
  }
  void Close() override { mixer = nullptr; }
  void Lock() override {}
  void Unlock() override {}
  void Record(AudioCallKind kind, uint32_t buffer, int32_t value) override {
    calls.push_back({kind, buffer, value});
  }

  bool available = true;
  AudioMixer* mixer = nullptr;
  std::vector<AudioCall> calls;
};

FakeOutput& Fake() {
  static FakeOutput fake;
  return fake;
}

}  // namespace

void AudioFakeInstall(bool deviceAvailable) {
  AudioUseOutput(Fake());
  Fake().available = deviceAvailable;
  // Cleared after the switch, so anything recorded while the previous output closed is dropped.
  Fake().calls.clear();
}

void AudioFakeRemove() { AudioUseOutput(AudioSdlOutput()); }

std::vector<int16_t> AudioFakeMix(uint32_t frames) {
  // The size_t cast keeps frames * 2 from wrapping in 32 bits; for example, 256 frames gives 512
  // zeroed samples.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
  if (Fake().mixer != nullptr) Fake().mixer->Mix(out.data(), frames);
  return out;
}

const std::vector<AudioCall>& AudioFakeCalls() { return Fake().calls; }

void AudioFakeClearCalls() { Fake().calls.clear(); }

bool AudioFakeBufferFormat(uint32_t buffer, AudioFormat* format) {
  return Fake().mixer != nullptr && Fake().mixer->Format(buffer, format);
}
