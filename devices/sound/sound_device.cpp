/*
 * Tracks whether the platform audio output is open, as 1 or 0 in `device`. It fills the caps from
 * the audio module's fixed output format.
 */
#include "devices/sound/sound_device.h"

#include "platform/audio/audio.h"

void SoundDeviceReset(SoundDevice& sound) { sound.device = 0; }

int32_t SoundDeviceCreate(SoundDevice& sound, uintptr_t window) {
  if (!AudioOpen()) return 0;
  sound.device = 1;
  SoundDeviceGetCaps(sound);
  return 1;
}

void SoundSetCooperative(SoundDevice& sound, uintptr_t window) {}

bool SoundDeviceGetCaps(SoundDevice& sound) {
  if (sound.device == 0) return false;
  // Caps go back to their defaults first, so `size` stays 96.
  sound.caps = SoundCaps{};
  sound.caps.outputRate = kAudioOutputRate;
  sound.caps.outputChannels = kAudioOutputChannels;
  sound.caps.outputBits = kAudioOutputBits;
  return true;
}

void SoundDeviceRelease(SoundDevice& sound) {
  if (sound.device == 0) return;
  AudioClose();
  sound.device = 0;
}
