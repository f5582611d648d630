// A sound output for tests: no device and no thread. The real mixer runs only
// when the test asks for frames, and every change that reached a buffer is
// recorded, so what depends on time is tested exactly.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_output.h"

struct AudioCall {
  AudioCallKind kind;
  uint32_t buffer;
  int32_t value;  // bytes, loop flag, position, attenuation or pan
};

// Switches the fake in for the rest of the process (closing the output in
// use); with deviceAvailable false, opening the output fails as it does on a
// machine without a sound card.
void AudioFakeInstall(bool deviceAvailable);
// Brings the SDL device back (closing the fake output, with every buffer).
void AudioFakeRemove();
// Mixes `frames` stereo frames as the device would and returns them.
std::vector<int16_t> AudioFakeMix(uint32_t frames);
const std::vector<AudioCall>& AudioFakeCalls();
// The format a buffer was made with; false when it does not exist.
bool AudioFakeBufferFormat(uint32_t buffer, AudioFormat* format);
void AudioFakeClearCalls();
