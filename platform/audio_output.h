// What drives the mixer: the SDL audio device, or the recording fake that
// tests switch in. Only the sound output's own files use this header.
#pragma once
#include <cstdint>

class AudioMixer;

enum class AudioCallKind : uint8_t {
  Create, Duplicate, Release, Play, Stop, SetPosition, SetVolume, SetPan,
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts pulling frames from the mixer; false when no device can be opened.
  virtual bool Open(AudioMixer& mixer) = 0;
  virtual void Close() = 0;
  // Held around every change to the mixer, so the mixing thread never sees a
  // change half made.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // Told of every call that reached an existing buffer, with its argument.
  virtual void Record(AudioCallKind kind, uint32_t buffer, int32_t value) {}
};

// The SDL device; the output every program starts with.
AudioOutput& AudioSdlOutput();
// Switches the output; the current one is closed first, with every buffer.
void AudioUseOutput(AudioOutput& output);
