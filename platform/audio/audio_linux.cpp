// The sound output on the one SDL audio device, opened by SDL2_mixer at
// exactly the output format (SDL converts when the hardware differs): the
// mixer's music is mixed first, and our own mixer adds the sound buffers and
// streams onto it after each mix. Music and sound share that device; a
// second device cannot be counted on (SDL's dummy driver, and many real
// set-ups, allow one).
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_mixer.h"

namespace {

// Frames per device period: about 12 ms at the output rate. Closing the
// device waits for SDL's mixing thread to come round, two to three periods:
// a short period keeps the end of the program quick.
constexpr int kPeriodFrames = 256;

struct SdlOutput {
  SDL_mutex* lock = nullptr;
  AudioMixer* mixer = nullptr;
  bool open = false;
};
SdlOutput output;

void SDLCALL Pull(void*, Uint8* stream, int len) {
  SDL_LockMutex(output.lock);
  output.mixer->MixOnto(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len) / 4);
  SDL_UnlockMutex(output.lock);
}

bool Open(AudioMixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  output.lock = SDL_CreateMutex();
  if (output.lock == nullptr ||
      Mix_OpenAudioDevice(static_cast<int>(kAudioOutputRate), AUDIO_S16SYS, static_cast<int>(kAudioOutputChannels),
                          kPeriodFrames, nullptr, 0) != 0) {
    if (output.lock != nullptr) SDL_DestroyMutex(output.lock);
    output.lock = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  output.mixer = &mixer;
  Mix_SetPostMix(&Pull, nullptr);
  output.open = true;
  return true;
}

void Close() {
  if (!output.open) return;
  Mix_HaltMusic();
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_DestroyMutex(output.lock);
  output = SdlOutput{};
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Our own lock: SDL2_mixer keeps its device to itself. The mixing thread
// takes it inside the device's callback; the main thread never calls into
// SDL2_mixer while it holds it.
void Lock() { SDL_LockMutex(output.lock); }
void Unlock() { SDL_UnlockMutex(output.lock); }

void Record(AudioCallKind, uint32_t, int32_t) {}

const PlatAudioBackend kSdl = {
    .open = Open,
    .close = Close,
    .lock = Lock,
    .unlock = Unlock,
    .record = Record,
};

}  // namespace

const PlatAudioBackend& PlatAudioSdl() { return kSdl; }
