// A sound output for tests: no device and no thread. The real mixer runs only
// when the test asks for frames, and every change that reached a buffer is
// recorded, so what depends on time is tested exactly.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/audio.h"

struct AudioCall {
  AudioCallKind kind;
  uint32_t buffer;
  int32_t value;  // bytes, loop flag, position, attenuation or pan
};

struct AudioFake {
  // false: opening the output fails, as it does on a machine without a sound card.
  bool deviceAvailable = true;
  std::vector<AudioCall> calls;
};

// Routes the sound output to the fake until AudioFakeRemove; the output in
// use is closed first, with every buffer.
void AudioFakeInstall(AudioFake* fake);
void AudioFakeRemove();
// Mixes `frames` stereo frames as the device would and returns them (silence
// while the output is closed).
std::vector<int16_t> AudioFakeMix(uint32_t frames);
// The format a buffer was made with; false when it does not exist.
bool AudioFakeBufferFormat(uint32_t buffer, AudioFormat* format);
