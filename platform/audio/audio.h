// The sound output: one device playing 22050 Hz, signed 16-bit stereo, fed by
// our own mixer of static buffers. A buffer holds PCM bytes as a sound file
// gave them (1 or 2 channels, 8 or 16 bits, any rate) and keeps its own play
// position, volume and pan; duplicates share the samples of their source.
// Buffers are named by handles above 0; 0 is no buffer. Every call comes from
// the main thread; changes take the output's lock so the mixer never sees half
// of one. The device that plays the mixer is a replaceable backend: SDL's
// audio device, or a recording fake that tests switch in (platform/audio/audio_fake.h).
#pragma once
#include <cstdint>

class AudioMixer;

constexpr uint32_t kAudioOutputRate = 22050;
constexpr uint32_t kAudioOutputChannels = 2;
constexpr uint32_t kAudioOutputBits = 16;

// Status bits of a buffer.
constexpr uint32_t kAudioStatusPlaying = 1;

// Volume is an attenuation in hundredths of a decibel (0 full, -10000
// silence); pan is -10000 (left only) to 10000 (right only).
constexpr int32_t kAudioVolumeMin = -10000;
constexpr int32_t kAudioPanLeft = -10000;
constexpr int32_t kAudioPanRight = 10000;

// Buffer sizes the output accepts, in bytes.
constexpr uint32_t kAudioBufferMinBytes = 4;
constexpr uint32_t kAudioBufferMaxBytes = 0x0FFFFFFF;

struct AudioFormat {
  uint32_t samplesPerSecond = 0;
  uint16_t channels = 0;    // 1 or 2
  uint16_t bits = 0;        // 8 (unsigned) or 16 (signed)
  uint16_t blockAlign = 0;  // bytes of one frame: channels * bits / 8
};

// Opens the default output device (false when there is none: no driver, no
// card). Opening an open output does nothing and succeeds.
bool AudioOpen();
// Stops the output and releases every buffer.
void AudioClose();
bool AudioIsOpen();

// A buffer of `bytes` bytes in `format`, silent, stopped, at full volume and
// centred. 0 when the output is closed or refuses the size or format.
uint32_t AudioBufferCreate(uint32_t bytes, const AudioFormat& format);
// The buffer's bytes for writing its samples, and their number; null when
// the buffer does not exist. Write before the buffer or a duplicate plays.
uint8_t* AudioBufferBytes(uint32_t buffer, uint32_t* bytes);
// A new buffer sharing the samples of `buffer`, stopped, at its volume and
// pan; 0 on failure.
uint32_t AudioBufferDuplicate(uint32_t buffer);
void AudioBufferRelease(uint32_t buffer);

// Each of these is false when the buffer does not exist.
bool AudioBufferPlay(uint32_t buffer, bool loop);
bool AudioBufferStop(uint32_t buffer);
bool AudioBufferSetPosition(uint32_t buffer, uint32_t byteOffset);
bool AudioBufferStatus(uint32_t buffer, uint32_t* status);
bool AudioBufferSetVolume(uint32_t buffer, int32_t attenuation);
bool AudioBufferSetPan(uint32_t buffer, int32_t pan);

// Streams: sound made while it plays (a movie's), pushed in as signed 16-bit
// stereo frames at the output rate and mixed at full volume with the buffers.
// A stream that runs dry plays silence; a paused one keeps what it holds.
// Named by handles above 0, apart from the buffers' handles.
constexpr uint32_t kAudioStreamMaxFrames = kAudioOutputRate * 10;
// A stream holding up to capacityFrames; 0 when the output is closed or
// every stream is taken.
uint32_t AudioStreamOpen(uint32_t capacityFrames);
// Takes as many of the count frames as fit and gives their number.
uint32_t AudioStreamWrite(uint32_t stream, const int16_t* frames, uint32_t count);
// Frames pushed and not yet played (0 for no stream).
uint32_t AudioStreamQueued(uint32_t stream);
void AudioStreamSetPaused(uint32_t stream, bool paused);
// Drops what the stream holds.
void AudioStreamClear(uint32_t stream);
void AudioStreamClose(uint32_t stream);

// The calls that reach an existing buffer, as the backend is told of them.
enum class AudioCallKind : uint8_t {
  Create, Duplicate, Release, Play, Stop, SetPosition, SetVolume, SetPan,
};

struct PlatAudioBackend {
  // Starts pulling frames from the mixer; false when no device can be opened.
  bool (*open)(AudioMixer& mixer);
  void (*close)();
  // Held around every change to the mixer, so the mixing thread never sees a
  // change half made.
  void (*lock)();
  void (*unlock)();
  // Told of every call that reached an existing buffer, with its argument.
  void (*record)(AudioCallKind kind, uint32_t buffer, int32_t value);
};

// The backend in use: SDL's unless a fake is switched in.
const PlatAudioBackend& PlatAudio();
// Null brings the real one back. The output in use is closed first, with
// every buffer.
void PlatAudioSetBackend(const PlatAudioBackend* backend);
// The SDL backend itself.
const PlatAudioBackend& PlatAudioSdl();
