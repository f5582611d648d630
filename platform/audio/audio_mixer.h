// The mixer behind the sound output: a table of static buffers, each with its
// own position, volume and pan, and a few streams of sound pushed in while it
// plays, summed into signed 16-bit stereo frames at the output rate. Not
// locked itself: the output holds its lock around every call.
#pragma once
#include <cstdint>

#include "platform/audio/audio.h"

class AudioMixer {
 public:
  // Buffers the table holds at once: four copies for each of 4096 sound slots,
  // and room to spare.
  static constexpr uint32_t kMaxBuffers = 4096 * 4 + 1024;

  AudioMixer() = default;
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  uint32_t Create(uint32_t bytes, const AudioFormat& format);
  uint8_t* Bytes(uint32_t buffer, uint32_t* bytes);
  bool Format(uint32_t buffer, AudioFormat* format) const;
  uint32_t Duplicate(uint32_t buffer);
  void Release(uint32_t buffer);
  void ReleaseAll();

  bool Play(uint32_t buffer, bool loop);
  bool Stop(uint32_t buffer);
  bool SetPosition(uint32_t buffer, uint32_t byteOffset);
  bool Status(uint32_t buffer, uint32_t* status);
  bool SetVolume(uint32_t buffer, int32_t attenuation);
  bool SetPan(uint32_t buffer, int32_t pan);

  // Streams, named 1 to kMaxStreams; see AudioStreamOpen.
  static constexpr uint32_t kMaxStreams = 4;
  uint32_t StreamOpen(uint32_t capacityFrames);
  uint32_t StreamWrite(uint32_t stream, const int16_t* frames, uint32_t count);
  bool StreamQueued(uint32_t stream, uint32_t* frames) const;
  bool StreamSetPaused(uint32_t stream, bool paused);
  bool StreamClear(uint32_t stream);
  void StreamClose(uint32_t stream);

  // Writes `frames` stereo frames (2 * frames samples) of the playing buffers
  // and streams.
  void Mix(int16_t* out, uint32_t frames);
  // The same, added onto the frames already in `out` (sound mixed before ours).
  void MixOnto(int16_t* out, uint32_t frames);

 private:
  struct Samples;
  struct Voice;
  struct Stream;

  Voice* Find(uint32_t buffer) const;
  uint32_t Insert(Voice* voice);
  void RemovePlaying(uint32_t index);
  void MixVoice(Voice& voice, int32_t* sum, uint32_t frames);
  static void MixStream(Stream& stream, int32_t* sum, uint32_t frames);
  Stream* FindStream(uint32_t stream) const;
  static void UpdateGains(Voice& voice);

  Voice* voices_[kMaxBuffers] = {};
  uint32_t nextFree_ = 0;  // where the search for an empty table entry starts
  // Indices of the playing voices, so mixing skips the idle ones.
  uint32_t playing_[kMaxBuffers] = {};
  uint32_t playingCount_ = 0;
  Stream* streams_[kMaxStreams] = {};
};
