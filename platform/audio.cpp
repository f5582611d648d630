/*
 * Keeps one process-wide sound state (the mixer, the output object that plays it and an open flag)
 * and passes each buffer call on to the mixer. While the output is closed, a call returns its
 * failure value without touching the mixer. While it is open, the mixer call runs between the
 * output's Lock and Unlock, and a change the mixer accepted is also passed to Record. Replacing
 * the output closes the one in use first, releasing every buffer.
 */
#include "platform/audio.h"

#include "platform/audio_mixer.h"
#include "platform/audio_output.h"
#include "platform/state_reset.h"

namespace {

struct AudioState {
  AudioMixer mixer;
  AudioOutput* output = nullptr;
  bool open = false;
};

// Allocated on first use and never deleted, so no destructor runs for the state or its mixer at
// process exit.
AudioState& State() {
  static AudioState* state = new AudioState;  // lives until the process ends
  return *state;
}

AudioOutput& Output() {
  AudioState& s = State();
  // SDL's output is taken on first open unless AudioUseOutput set one. Since open only becomes
  // true through here, s.output is set whenever open is true.
  if (s.output == nullptr) s.output = &AudioSdlOutput();
  return *s.output;
}

// Runs one change on the mixer under the output's lock and reports it.
template <typename Change>
bool Locked(AudioCallKind kind, uint32_t buffer, int32_t value, Change change) {
  AudioState& s = State();
  // A closed output fails before s.output is used; s.output may still be null if nothing was ever
  // opened.
  if (!s.open) return false;
  s.output->Lock();
  bool done = change(s.mixer);
  s.output->Unlock();
  // A refused change (no such buffer, value out of range) is not recorded.
  if (done) s.output->Record(kind, buffer, value);
  return done;
}

}  // namespace

void AudioUseOutput(AudioOutput& output) {
  // Closing first stops the old output and releases every buffer, so no handle from it reaches the
  // new one.
  AudioClose();
  State().output = &output;
}

void PlatAudioStateReset() { AudioUseOutput(AudioSdlOutput()); }

bool AudioOpen() {
  AudioState& s = State();
  if (s.open) return true;
  s.open = Output().Open(s.mixer);
  return s.open;
}

void AudioClose() {
  AudioState& s = State();
  if (!s.open) return;
  s.output->Close();  // the mixing thread has stopped: no lock needed
  // Every handle becomes invalid here; a later open starts with an empty mixer.
  s.mixer.ReleaseAll();
  s.open = false;
}

bool AudioIsOpen() { return State().open; }

uint32_t AudioBufferCreate(uint32_t bytes, const AudioFormat& format) {
  uint32_t handle = 0;
  Locked(AudioCallKind::Create, 0, static_cast<int32_t>(bytes), [&](AudioMixer& m) {
    handle = m.Create(bytes, format);
    return handle != 0;
  });
  return handle;
}

uint8_t* AudioBufferBytes(uint32_t buffer, uint32_t* bytes) {
  AudioState& s = State();
  if (!s.open) return nullptr;
  s.output->Lock();
  uint8_t* data = s.mixer.Bytes(buffer, bytes);
  s.output->Unlock();
  return data;
}

uint32_t AudioBufferDuplicate(uint32_t buffer) {
  uint32_t handle = 0;
  Locked(AudioCallKind::Duplicate, buffer, 0, [&](AudioMixer& m) {
    handle = m.Duplicate(buffer);
    return handle != 0;
  });
  return handle;
}

void AudioBufferRelease(uint32_t buffer) {
  Locked(AudioCallKind::Release, buffer, 0, [&](AudioMixer& m) {
    // The mixer's Release reports nothing, so existence is checked first; releasing an unknown
    // handle is then neither done nor recorded.
    if (m.Bytes(buffer, nullptr) == nullptr) return false;
    m.Release(buffer);
    return true;
  });
}

bool AudioBufferPlay(uint32_t buffer, bool loop) {
  return Locked(AudioCallKind::Play, buffer, loop ? 1 : 0,
                [&](AudioMixer& m) { return m.Play(buffer, loop); });
}

bool AudioBufferStop(uint32_t buffer) {
  return Locked(AudioCallKind::Stop, buffer, 0, [&](AudioMixer& m) { return m.Stop(buffer); });
}

bool AudioBufferSetPosition(uint32_t buffer, uint32_t byteOffset) {
  return Locked(AudioCallKind::SetPosition, buffer, static_cast<int32_t>(byteOffset),
                [&](AudioMixer& m) { return m.SetPosition(buffer, byteOffset); });
}

bool AudioBufferStatus(uint32_t buffer, uint32_t* status) {
  AudioState& s = State();
  if (!s.open) return false;
  s.output->Lock();
  bool done = s.mixer.Status(buffer, status);
  s.output->Unlock();
  return done;
}

bool AudioBufferSetVolume(uint32_t buffer, int32_t attenuation) {
  return Locked(AudioCallKind::SetVolume, buffer, attenuation,
                [&](AudioMixer& m) { return m.SetVolume(buffer, attenuation); });
}

bool AudioBufferSetPan(uint32_t buffer, int32_t pan) {
  return Locked(AudioCallKind::SetPan, buffer, pan,
                [&](AudioMixer& m) { return m.SetPan(buffer, pan); });
}
