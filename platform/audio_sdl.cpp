// The sound output on the one SDL audio device, opened by SDL2_mixer at
// exactly the output format (SDL converts when the hardware differs): the
// mixer's music is mixed first, and our own mixer adds the sound buffers and
// streams onto it after each mix. Music and sound share that device; a
// second device cannot be counted on (SDL's dummy driver, and many real
// set-ups, allow one).
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/audio_output.h"

namespace {

// Frames per device period: about 12 ms at the output rate. Closing the
// device waits for SDL's mixing thread to come round, two to three periods:
// a short period keeps the end of the program quick.
constexpr int kPeriodFrames = 256;

class SdlOutput final : public AudioOutput {
 public:
  bool Open(AudioMixer& mixer) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    lock_ = SDL_CreateMutex();
    if (lock_ == nullptr ||
        Mix_OpenAudioDevice(static_cast<int>(kAudioOutputRate), AUDIO_S16SYS, static_cast<int>(kAudioOutputChannels),
                            kPeriodFrames, nullptr, 0) != 0) {
      if (lock_ != nullptr) SDL_DestroyMutex(lock_);
      lock_ = nullptr;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    mixer_ = &mixer;
    Mix_SetPostMix(&SdlOutput::Pull, this);
    open_ = true;
    return true;
  }

  void Close() override {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_DestroyMutex(lock_);
    lock_ = nullptr;
    mixer_ = nullptr;
    open_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Our own lock: SDL2_mixer keeps its device to itself. The mixing thread
  // takes it inside the device's callback; the main thread never calls into
  // SDL2_mixer while it holds it.
  void Lock() override { SDL_LockMutex(lock_); }
  void Unlock() override { SDL_UnlockMutex(lock_); }

 private:
  static void SDLCALL Pull(void* self, Uint8* stream, int len) {
    auto* output = static_cast<SdlOutput*>(self);
    SDL_LockMutex(output->lock_);
    output->mixer_->MixOnto(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len) / 4);
    SDL_UnlockMutex(output->lock_);
  }

  SDL_mutex* lock_ = nullptr;
  AudioMixer* mixer_ = nullptr;
  bool open_ = false;
};

}  // namespace

AudioOutput& AudioSdlOutput() {
  static SdlOutput output;
  return output;
}
