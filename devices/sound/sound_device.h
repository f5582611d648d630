// The sound device: the one output all sound slots play through. Start-up
// makes it with new and opens it; shutdown releases and deletes it.
#pragma once
#include <cstdint>

// What the output reported when the device was made; kept, read by nothing.
struct SoundCaps {
  uint32_t size = 96;
  uint32_t outputRate = 0;
  uint32_t outputChannels = 0;
  uint32_t outputBits = 0;
};

struct SoundDevice {
  int32_t device = 0;  // 1 while the sound output is open, 0 when absent
  SoundCaps caps;
};

// The constructor: no output yet.
void SoundDeviceReset(SoundDevice& sound);
// Opens the sound output: 1 on success, 0 when there is none (no sound card,
// no driver). Sounds do not follow a window on this platform; the window is
// taken for the callers' sake only.
int32_t SoundDeviceCreate(SoundDevice& sound, uintptr_t window);
// Binds the device to a replaced window: nothing to do here, as the output
// belongs to the process, not to a window.
void SoundSetCooperative(SoundDevice& sound, uintptr_t window);
// Refills `caps`; false without an output.
bool SoundDeviceGetCaps(SoundDevice& sound);
// Closes the output (every buffer goes with it).
void SoundDeviceRelease(SoundDevice& sound);
