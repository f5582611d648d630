/*
 * Provides a backend whose open succeeds only when the installed AudioFake allows it and merely
 * keeps the mixer pointer. Its lock does nothing because no other thread mixes, and its record
 * appends each reported call to the fake's list. Tests pull frames from the kept mixer through
 * AudioFakeMix.
 */
#include "platform/audio/audio_fake.h"

#include <cstddef>

#include "platform/audio/audio_mixer.h"

namespace {

AudioFake* fake = nullptr;
AudioMixer* mixer = nullptr;  // while the fake output is open

bool Open(AudioMixer& m) {
  if (!fake->deviceAvailable) return false;
  mixer = &m;
  return true;
}
void Close() { mixer = nullptr; }
void Lock() {}
void Unlock() {}
void Record(AudioCallKind kind, uint32_t buffer, int32_t value) { fake->calls.push_back({kind, buffer, value}); }

const PlatAudioBackend kFake = {
    .open = Open,
    .close = Close,
    .lock = Lock,
    .unlock = Unlock,
    .record = Record,
};

}  // namespace

void AudioFakeInstall(AudioFake* installed) {
  PlatAudioSetBackend(nullptr);  // the output in use closes while its own fake still answers
  fake = installed;
  PlatAudioSetBackend(&kFake);
}

void AudioFakeRemove() {
  PlatAudioSetBackend(nullptr);
  fake = nullptr;
  // The state reset does not call the fake's close, so mixer may still be set here and is cleared
  // explicitly.
  mixer = nullptr;
}

std::vector<int16_t> AudioFakeMix(uint32_t frames) {
  // Two samples per stereo frame, sized in size_t; the zeros are returned as silence when no mixer
  // is open.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
  if (mixer != nullptr) mixer->Mix(out.data(), frames);
  return out;
}

bool AudioFakeBufferFormat(uint32_t buffer, AudioFormat* format) {
  return mixer != nullptr && mixer->Format(buffer, format);
}
