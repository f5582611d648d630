/*
 * Holds the single mixer, the backend that plays it and an open flag, and turns each public buffer
 * and stream call into one mixer call. WithMixer returns the caller's closed value while the
 * output is not open, and otherwise runs the call between the backend's lock and unlock. Locked
 * adds that a buffer change the mixer accepted is passed to the backend's record. Reads and stream
 * calls are never recorded. The backend is looked up on each call, with null meaning SDL's, and
 * switching it closes the open output first with every buffer and stream.
 */
#include "platform/audio/audio.h"

#include "platform/audio/audio_mixer.h"
#include "platform/state_reset.h"

namespace {

struct AudioState {
  AudioMixer mixer;
  const PlatAudioBackend* backend = nullptr;  // null: SDL's
  bool open = false;
};

AudioState& State() {
  // Never deleted, so no destructor runs for the state or its mixer at process exit.
  static AudioState* state = new AudioState;  // lives until the process ends
  return *state;
}

// Runs one call on the mixer under the output's lock; `closed` while the
// output is closed.
template <typename Result, typename Call>
Result WithMixer(Result closed, Call call) {
  AudioState& s = State();
  // Closed: no lock is taken and the mixer is left alone.
  if (!s.open) return closed;
  PlatAudio().lock();
  Result result = call(s.mixer);
  PlatAudio().unlock();
  return result;
}

// Runs one change on the mixer under the output's lock and reports it.
template <typename Change>
bool Locked(AudioCallKind kind, uint32_t buffer, int32_t value, Change change) {
  bool done = WithMixer(false, change);
  // Reached with done true only when the output was open and the change succeeded, so calls on a
  // closed output are never recorded.
  if (done) PlatAudio().record(kind, buffer, value);
  return done;
}

}  // namespace

const PlatAudioBackend& PlatAudio() {
  const PlatAudioBackend* backend = State().backend;
  // Nothing is stored for SDL's backend, so a null field always stands for the real device.
  return backend ? *backend : PlatAudioSdl();
}

void PlatAudioSetBackend(const PlatAudioBackend* backend) {
  // The close goes through the old backend before the switch, so it reaches the device that opened
  // the mixer.
  AudioClose();
  State().backend = backend;
}

// Only SDL's device is closed: a fake left in place may belong to a test
// that has ended.
void PlatAudioStateReset() {
  AudioState& s = State();
  if (s.open && s.backend == nullptr) PlatAudioSdl().close();
  // The mixer is emptied even when close is skipped, so the next test sees no buffer or stream,
  // and buffer handles start again from 1.
  s.mixer.ReleaseAll();
  s.open = false;
  s.backend = nullptr;
}

bool AudioOpen() {
  AudioState& s = State();
  if (s.open) return true;
  // A failed open leaves open false, so every later call fails until an open succeeds.
  s.open = PlatAudio().open(s.mixer);
  return s.open;
}

void AudioClose() {
  AudioState& s = State();
  if (!s.open) return;
  PlatAudio().close();  // the mixing thread has stopped: no lock needed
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
  // The template argument is spelled out because nullptr alone would make Result std::nullptr_t.
  return WithMixer<uint8_t*>(nullptr, [&](AudioMixer& m) { return m.Bytes(buffer, bytes); });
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
    // The mixer's Release reports nothing, so existence is checked first; an unknown handle is
    // then not recorded.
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
  return WithMixer(false, [&](AudioMixer& m) { return m.Status(buffer, status); });
}

bool AudioBufferSetVolume(uint32_t buffer, int32_t attenuation) {
  return Locked(AudioCallKind::SetVolume, buffer, attenuation,
                [&](AudioMixer& m) { return m.SetVolume(buffer, attenuation); });
}

bool AudioBufferSetPan(uint32_t buffer, int32_t pan) {
  return Locked(AudioCallKind::SetPan, buffer, pan,
                [&](AudioMixer& m) { return m.SetPan(buffer, pan); });
}

uint32_t AudioStreamOpen(uint32_t capacityFrames) {
  // 0u makes Result uint32_t; a closed output gives 0, the no-stream handle.
  return WithMixer(0u, [&](AudioMixer& m) { return m.StreamOpen(capacityFrames); });
}

uint32_t AudioStreamWrite(uint32_t stream, const int16_t* frames, uint32_t count) {
  return WithMixer(0u, [&](AudioMixer& m) { return m.StreamWrite(stream, frames, count); });
}

uint32_t AudioStreamQueued(uint32_t stream) {
  return WithMixer(0u, [&](AudioMixer& m) {
    uint32_t frames = 0;
    // The false for an unknown stream is ignored, leaving frames at 0.
    m.StreamQueued(stream, &frames);
    return frames;
  });
}

void AudioStreamSetPaused(uint32_t stream, bool paused) {
  // The bool only gives WithMixer a Result; a closed output or unknown stream is ignored without a
  // report.
  WithMixer(false, [&](AudioMixer& m) { return m.StreamSetPaused(stream, paused); });
}

void AudioStreamClear(uint32_t stream) {
  WithMixer(false, [&](AudioMixer& m) { return m.StreamClear(stream); });
}

void AudioStreamClose(uint32_t stream) {
  WithMixer(false, [&](AudioMixer& m) {
    // StreamClose returns nothing, so the lambda supplies the Result.
    m.StreamClose(stream);
    return true;
  });
}
