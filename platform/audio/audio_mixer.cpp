/*
 * Mixes static sample buffers and pushed stereo streams into signed 16-bit stereo at the output
 * rate. Each buffer handle names a Voice in a fixed slot table (handle = slot + 1). Voices share a
 * reference-counted Samples block, so a duplicate copies no bytes, and the bytes go when the last
 * sharer is released. Playing voices are also listed by slot in playing_, each voice storing its
 * index there so removal is a swap with the last entry. MixOnto adds every playing voice,
 * resampled linearly from a 16.16 position, and every stream onto the output chunk by chunk, then
 * clamps.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The playingIndex of a voice absent from playing_.
constexpr uint32_t kNotPlaying = UINT32_MAX;
// Gains are 16.16 fixed point: 65536 is a factor of 1, 32768 halves the amplitude.
constexpr int32_t kUnityGain = 1 << 16;
// Source rates a buffer may have, as the output hardware accepts them.
constexpr uint32_t kMinRate = 100;
// These bounds also bound step: 100 Hz gives (100 << 16) / 22050 = 297, and 200000 Hz gives
// 594430.
constexpr uint32_t kMaxRate = 200000;
// Output frames summed at once on the stack.
constexpr uint32_t kChunkFrames = 256;

// Amplitude factor (16.16) of an attenuation in hundredths of a decibel; at
// the bottom of the range the sound is silent, not merely very quiet.
int32_t GainOf(int32_t attenuation) {
  if (attenuation <= kAudioVolumeMin) return 0;
  if (attenuation >= 0) return kUnityGain;
  // Amplitude is 10^(dB/20) and dB is attenuation/100, hence /2000. For example, -2000 (20 dB)
  // gives 65536 * 0.1, rounded to 6554.
  return static_cast<int32_t>(std::lround(kUnityGain * std::pow(10.0, attenuation / 2000.0)));
}

}  // namespace

// Sample bytes shared by a buffer and its duplicates; size is the byte count given to Create.
struct AudioMixer::Samples {
  uint8_t* bytes;
  uint32_t size;
  uint32_t refs;  // the buffers sharing these bytes
};

struct AudioMixer::Voice {
  Samples* samples;
  AudioFormat format;
  uint32_t frames;    // whole frames in the buffer
  uint64_t position;  // in 1/65536 frames
  // For example, 11025 Hz gives 32768 (half a source frame per output frame), 22050 Hz gives
  // exactly 65536 and 44100 Hz gives 131072.
  uint64_t step;      // source frames per output frame, 16.16
  int32_t attenuation;
  int32_t pan;
  int32_t gainLeft;
  int32_t gainRight;
  bool playing;
  bool loop;
  uint32_t playingIndex;  // where it stands in the playing list
};

// A ring of stereo frames: the main thread writes at the back, the mixer
// reads from the front.
struct AudioMixer::Stream {
  // Holds capacity stereo frames (2 * capacity int16 values); front is the oldest queued frame and
  // queued never exceeds capacity.
  int16_t* ring;
  uint32_t capacity;  // frames
  uint32_t front;
  uint32_t queued;
  bool paused;
};

// Frees every voice, sample block and stream still held.
AudioMixer::~AudioMixer() { ReleaseAll(); }

void AudioMixer::UpdateGains(Voice& voice) {
  // A pan to one side attenuates the other side by the pan's amount.
  voice.gainLeft = GainOf(voice.attenuation - std::max(0, voice.pan));
  // Only the side opposite the pan is lowered. With pan 3000, left is GainOf(attenuation - 3000)
  // and right keeps GainOf(attenuation); at pan 10000 the left attenuation reaches -10000 or
  // below, so that side is silent.
  voice.gainRight = GainOf(voice.attenuation + std::min(0, voice.pan));
}

AudioMixer::Voice* AudioMixer::Find(uint32_t buffer) const {
  // Handle 0 and handles past the table give null; handle n is slot n - 1.
  if (buffer == 0 || buffer > kMaxBuffers) return nullptr;
  return voices_[buffer - 1];
}

uint32_t AudioMixer::Insert(Voice* voice) {
  // Searches round from nextFree_, so a released handle is not handed out again at once. For
  // example, with slots 0 and 1 taken and nextFree_ 2, releasing handle 1 and creating gives
  // handle 3. The call returns 0 only when every slot is taken.
  for (uint32_t n = 0; n < kMaxBuffers; ++n) {
    uint32_t i = (nextFree_ + n) % kMaxBuffers;
    if (voices_[i] == nullptr) {
      voices_[i] = voice;
      nextFree_ = (i + 1) % kMaxBuffers;
      return i + 1;
    }
  }
  return 0;
}

uint32_t AudioMixer::Create(uint32_t bytes, const AudioFormat& format) {
  if (bytes < kAudioBufferMinBytes || bytes > kAudioBufferMaxBytes) return 0;
  if (format.channels < 1 || format.channels > 2) return 0;
  if (format.bits != 8 && format.bits != 16) return 0;
  // The frame size must match exactly: 2 channels of 16 bits need blockAlign 4.
  if (format.blockAlign != format.channels * format.bits / 8) return 0;
  if (format.samplesPerSecond < kMinRate || format.samplesPerSecond > kMaxRate) return 0;

  auto* samples = new (std::nothrow) Samples{nullptr, bytes, 1};
  auto* voice = new (std::nothrow) Voice{};
  uint8_t* data = new (std::nothrow) uint8_t[bytes];
  // Any failed allocation frees the others (deleting null does nothing) and gives 0.
  if (samples == nullptr || voice == nullptr || data == nullptr) {
    delete samples;
    delete voice;
    delete[] data;
    return 0;
  }
  // Silence: 8-bit samples are unsigned around 128.
  std::fill(data, data + bytes, format.bits == 8 ? 0x80 : 0);
  samples->bytes = data;
  voice->samples = samples;
  voice->format = format;
  // Trailing bytes short of a frame are never played: 10 bytes at blockAlign 4 give 2 frames.
  // Since Create needs at least 4 bytes and a frame is at most 4, frames is at least 1.
  voice->frames = bytes / format.blockAlign;
  voice->step = (static_cast<uint64_t>(format.samplesPerSecond) << 16) / kAudioOutputRate;
  // The other fields come from Voice{}: position 0, attenuation 0 (full), pan 0 (centre), not
  // playing, not looping.
  voice->playingIndex = kNotPlaying;
  UpdateGains(*voice);
  uint32_t handle = Insert(voice);
  // Table full: everything just allocated is freed and 0 returned.
  if (handle == 0) {
    delete[] data;
    delete samples;
    delete voice;
  }
  return handle;
}

uint8_t* AudioMixer::Bytes(uint32_t buffer, uint32_t* bytes) {
  Voice* voice = Find(buffer);
  if (voice == nullptr) return nullptr;
  // bytes may be null when only existence is asked.
  if (bytes != nullptr) *bytes = voice->samples->size;
  // The bytes are shared, so writing them changes every duplicate too.
  return voice->samples->bytes;
}

bool AudioMixer::Format(uint32_t buffer, AudioFormat* format) const {
  Voice* voice = Find(buffer);
  if (voice == nullptr) return false;
  *format = voice->format;
  return true;
}

uint32_t AudioMixer::Duplicate(uint32_t buffer) {
  Voice* source = Find(buffer);
  if (source == nullptr) return 0;
  // The copy keeps the format, samples, attenuation, pan and gains; play state is reset below.
  auto* voice = new (std::nothrow) Voice(*source);
  if (voice == nullptr) return 0;
  voice->position = 0;
  voice->playing = false;
  voice->loop = false;
  voice->playingIndex = kNotPlaying;
  uint32_t handle = Insert(voice);
  if (handle == 0) {
    delete voice;
    return 0;
  }
  // The count rises only once the slot is taken, so a failed duplicate leaves it unchanged.
  ++voice->samples->refs;
  return handle;
}

void AudioMixer::Release(uint32_t buffer) {
  Voice* voice = Find(buffer);
  if (voice == nullptr) return;
  // The voice leaves the playing list before it is deleted, so MixOnto never reaches a freed
  // voice.
  if (voice->playingIndex != kNotPlaying) RemovePlaying(voice->playingIndex);
  if (--voice->samples->refs == 0) {
    delete[] voice->samples->bytes;
    delete voice->samples;
  }
  delete voice;
  voices_[buffer - 1] = nullptr;
}

void AudioMixer::ReleaseAll() {
  // Empty slots are skipped inside Release through Find.
  for (uint32_t i = 0; i < kMaxBuffers; ++i) Release(i + 1);
  // Handles then start again from 1.
  nextFree_ = 0;
  for (uint32_t i = 0; i < kMaxStreams; ++i) StreamClose(i + 1);
}

void AudioMixer::RemovePlaying(uint32_t index) {
  // Moves the last entry into the gap, so order is not kept. For example, with playing_ = [4, 7,
  // 2], removing index 0 leaves [2, 7] and the voice in slot 2 gets index 0.
  Voice* voice = voices_[playing_[index]];
  voice->playingIndex = kNotPlaying;
  --playingCount_;
  if (index != playingCount_) {
    playing_[index] = playing_[playingCount_];
    voices_[playing_[index]]->playingIndex = index;
  }
}

bool AudioMixer::Play(uint32_t buffer, bool loop) {
  Voice* voice = Find(buffer);
  if (voice == nullptr) return false;
  voice->loop = loop;
  voice->playing = true;
  // Playing a voice already listed only updates loop. Position is never reset here, so a stopped
  // buffer resumes where it stopped.
  if (voice->playingIndex == kNotPlaying) {
    voice->playingIndex = playingCount_;
    playing_[playingCount_++] = buffer - 1;
  }
  return true;
}

bool AudioMixer::Stop(uint32_t buffer) {
  Voice* voice = Find(buffer);
  if (voice == nullptr) return false;
  // Position is kept, so a later Play resumes from here.
  voice->playing = false;
  if (voice->playingIndex != kNotPlaying) RemovePlaying(voice->playingIndex);
  return true;
}

bool AudioMixer::SetPosition(uint32_t buffer, uint32_t byteOffset) {
  Voice* voice = Find(buffer);
  if (voice == nullptr || byteOffset > voice->samples->size) return false;
  // Rounds down to a whole frame: offset 7 at blockAlign 4 is frame 1. An offset equal to the size
  // puts a non-looping voice at its end, and the next mix stops it.
  voice->position = static_cast<uint64_t>(byteOffset / voice->format.blockAlign) << 16;
  return true;
}

bool AudioMixer::Status(uint32_t buffer, uint32_t* status) {
  Voice* voice = Find(buffer);
  if (voice == nullptr) return false;
  *status = voice->playing ? kAudioStatusPlaying : 0;
  return true;
}

bool AudioMixer::SetVolume(uint32_t buffer, int32_t attenuation) {
  Voice* voice = Find(buffer);
  // Accepted attenuations run from 0 down to kAudioVolumeMin.
  if (voice == nullptr || attenuation > 0 || attenuation < kAudioVolumeMin) return false;
  voice->attenuation = attenuation;
  UpdateGains(*voice);
  return true;
}

bool AudioMixer::SetPan(uint32_t buffer, int32_t pan) {
  Voice* voice = Find(buffer);
  if (voice == nullptr || pan < kAudioPanLeft || pan > kAudioPanRight) return false;
  voice->pan = pan;
  UpdateGains(*voice);
  return true;
}

void AudioMixer::MixVoice(Voice& voice, int32_t* sum, uint32_t frames) {
  const uint8_t* bytes = voice.samples->bytes;
  const uint32_t channels = voice.format.channels;
  const bool wide = voice.format.bits == 16;
  // Never 0, since frames is at least 1, so the modulo in atEnd is defined.
  const uint64_t end = static_cast<uint64_t>(voice.frames) << 16;
  // One sample of one channel as a signed 16-bit value.
  auto sample = [&](uint32_t frame, uint32_t channel) -> int32_t {
    if (wide) {
      // 16-bit samples are read little-endian, low byte first.
      const uint8_t* p = bytes + (static_cast<size_t>(frame) * channels + channel) * 2;
      return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    }
    // 8-bit samples are unsigned around 128: 0x80 gives 0, 0xFF gives 32512 and 0x00 gives -32768.
    return (static_cast<int32_t>(bytes[static_cast<size_t>(frame) * channels + channel]) - 128) * 256;
  };

  // A buffer that plays to its end stops there and starts from the beginning
  // when played again; a looping one goes round.
  auto atEnd = [&]() {
    if (!voice.loop) {
      voice.playing = false;
      voice.position = 0;
      return true;
    }
    // Wrapping with a modulo keeps the fraction, so a looping voice stays in phase.
    voice.position %= end;
    return false;
  };
  // A voice already at or past its end (for example after SetPosition to the last byte) reads no
  // sample.
  if (voice.position >= end && atEnd()) return;

  for (uint32_t i = 0; i < frames; ++i) {
    const uint32_t frame = static_cast<uint32_t>(voice.position >> 16);
    const int32_t frac = static_cast<int32_t>(voice.position & 0xFFFF);
    uint32_t next = frame + 1;
    // The neighbour used for interpolation wraps to frame 0 when looping and otherwise repeats the
    // last frame.
    if (next >= voice.frames) next = voice.loop ? 0 : frame;
    int32_t left = sample(frame, 0);
    int32_t right = channels == 2 ? sample(frame, 1) : left;
    if (frac != 0) {
      // Linear steps between source frames when the rates differ.
      int32_t left2 = sample(next, 0);
      int32_t right2 = channels == 2 ? sample(next, 1) : left2;
      // For example, samples 1000 and 2000 with frac 0x8000 give 1000 + (1000 * 32768 >> 16) =
      // 1500.
      left += static_cast<int32_t>((static_cast<int64_t>(left2 - left) * frac) >> 16);
      right += static_cast<int32_t>((static_cast<int64_t>(right2 - right) * frac) >> 16);
    }
    sum[2 * i] += static_cast<int32_t>((static_cast<int64_t>(left) * voice.gainLeft) >> 16);
    sum[2 * i + 1] += static_cast<int32_t>((static_cast<int64_t>(right) * voice.gainRight) >> 16);
    voice.position += voice.step;
    // A non-looping voice that ends stops mid-chunk; the remaining frames of sum are left as they
    // were.
    if (voice.position >= end && atEnd()) return;
  }
}

AudioMixer::Stream* AudioMixer::FindStream(uint32_t stream) const {
  if (stream == 0 || stream > kMaxStreams) return nullptr;
  return streams_[stream - 1];
}

uint32_t AudioMixer::StreamOpen(uint32_t capacityFrames) {
  // Capacity is 1 to kAudioStreamMaxFrames. Unlike buffer handles, the lowest free slot is always
  // reused.
  if (capacityFrames == 0 || capacityFrames > kAudioStreamMaxFrames) return 0;
  for (uint32_t i = 0; i < kMaxStreams; ++i) {
    if (streams_[i] != nullptr) continue;
    auto* stream = new (std::nothrow) Stream{nullptr, capacityFrames, 0, 0, false};
    int16_t* ring = new (std::nothrow) int16_t[static_cast<size_t>(capacityFrames) * 2];
    if (stream == nullptr || ring == nullptr) {
      delete stream;
      delete[] ring;
      return 0;
    }
    stream->ring = ring;
    streams_[i] = stream;
    return i + 1;
  }
  return 0;
}

uint32_t AudioMixer::StreamWrite(uint32_t handle, const int16_t* frames, uint32_t count) {
  Stream* stream = FindStream(handle);
  if (stream == nullptr) return 0;
  // Frames beyond the free space are dropped; the returned count tells the caller how many were
  // taken.
  count = std::min(count, stream->capacity - stream->queued);
  for (uint32_t i = 0; i < count; ++i) {
    // The back of the ring follows the queued frames. For example, capacity 8, front 6, queued 1
    // writes first at 7 and then wraps to 0.
    const uint32_t at = (stream->front + stream->queued + i) % stream->capacity;
    stream->ring[2 * at] = frames[2 * i];
    stream->ring[2 * at + 1] = frames[2 * i + 1];
  }
  stream->queued += count;
  return count;
}

bool AudioMixer::StreamQueued(uint32_t handle, uint32_t* frames) const {
  Stream* stream = FindStream(handle);
  if (stream == nullptr) return false;
  *frames = stream->queued;
  return true;
}

bool AudioMixer::StreamSetPaused(uint32_t handle, bool paused) {
  Stream* stream = FindStream(handle);
  if (stream == nullptr) return false;
  stream->paused = paused;
  return true;
}

bool AudioMixer::StreamClear(uint32_t handle) {
  Stream* stream = FindStream(handle);
  if (stream == nullptr) return false;
  // With nothing queued, the front can restart at 0.
  stream->front = 0;
  stream->queued = 0;
  return true;
}

void AudioMixer::StreamClose(uint32_t handle) {
  Stream* stream = FindStream(handle);
  if (stream == nullptr) return;
  delete[] stream->ring;
  delete stream;
  streams_[handle - 1] = nullptr;
}

void AudioMixer::MixStream(Stream& stream, int32_t* sum, uint32_t frames) {
  // A stream that runs dry plays silence until more is pushed.
  const uint32_t n = stream.paused ? 0 : std::min(frames, stream.queued);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = (stream.front + i) % stream.capacity;
    // Stream frames are added at full volume, with no gain.
    sum[2 * i] += stream.ring[2 * at];
    sum[2 * i + 1] += stream.ring[2 * at + 1];
  }
  stream.front = (stream.front + n) % stream.capacity;
  stream.queued -= n;
}

void AudioMixer::Mix(int16_t* out, uint32_t frames) {
  // Zeroes the output first, whereas MixOnto adds onto what is already there.
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0);
  MixOnto(out, frames);
}

void AudioMixer::MixOnto(int16_t* out, uint32_t frames) {
  // Sums are kept in int32, so many loud sources only saturate at the final clamp.
  int32_t sum[kChunkFrames * 2];
  while (frames > 0) {
    const uint32_t n = std::min(frames, kChunkFrames);
    // Starts from the output's existing samples, so sound already mixed there is kept under ours.
    for (uint32_t i = 0; i < 2 * n; ++i) sum[i] = out[i];
    // From the last to the first, so a voice that ends can leave the list.
    for (uint32_t k = playingCount_; k-- > 0;) {
      Voice& voice = *voices_[playing_[k]];
      MixVoice(voice, sum, n);
      // RemovePlaying moves the last entry into k, and that entry was already mixed in this chunk
      // because the loop runs downwards.
      if (!voice.playing) RemovePlaying(k);
    }
    for (Stream* stream : streams_) {
      if (stream != nullptr) MixStream(*stream, sum, n);
    }
    for (uint32_t i = 0; i < 2 * n; ++i) {
      // For example, two voices at 30000 sum to 60000 and are clamped to 32767.
      out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    }
    out += 2 * n;
    frames -= n;
  }
}
