// The sound output on SDL's audio device: opened at exactly the output format
// (SDL converts when the hardware differs), its thread pulling frames from the
// mixer under the device's own lock.
#include <SDL.h>

#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/audio_output.h"

namespace {

// Frames per device period: about 46 ms at the output rate.
constexpr Uint16 kPeriodFrames = 1024;

class SdlOutput final : public AudioOutput {
 public:
  bool Open(AudioMixer& mixer) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kAudioOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(kAudioOutputChannels);
    want.samples = kPeriodFrames;
    want.callback = &SdlOutput::Pull;
    want.userdata = &mixer;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Close() override {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Lock() override { SDL_LockAudioDevice(device_); }
  void Unlock() override { SDL_UnlockAudioDevice(device_); }

 private:
  static void SDLCALL Pull(void* mixer, Uint8* stream, int len) {
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream),
                                         static_cast<uint32_t>(len) / 4);
  }

  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

AudioOutput& AudioSdlOutput() {
  static SdlOutput output;
  return output;
}
