// WAV bytes made in a few lines for the sound tests, and the engine's sound
// device and slots set up as start-up does it, over the recording output.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devices/sound/sound_device.h"
#include "devices/sound/sound_slot.h"
#include "platform/audio/audio_fake.h"
#include "runtime/engine_state.h"

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(Bytes& b, uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}

// A chunk: id, size (the body's own unless `claimed` is given), body.
inline Bytes Chunk(const char* id, const Bytes& body, int64_t claimed = -1) {
  Bytes b(id, id + 4);
  PutU32(b, static_cast<uint32_t>(claimed < 0 ? static_cast<int64_t>(body.size()) : claimed));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// A "fmt " chunk of 16 bytes, or longer with `extra` bytes after them.
inline Bytes Fmt(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t extra = 0,
                 int32_t blockAlign = -1) {
  Bytes body;
  uint16_t align = blockAlign < 0 ? static_cast<uint16_t>(channels * bits / 8)
                                  : static_cast<uint16_t>(blockAlign);
  PutU16(body, 1);
  PutU16(body, channels);
  PutU32(body, rate);
  PutU32(body, rate * align);
  PutU16(body, align);
  PutU16(body, bits);
  body.resize(body.size() + extra, 0);
  return Chunk("fmt ", body);
}

inline Bytes Samples16(std::initializer_list<int16_t> values) {
  Bytes b;
  for (int16_t v : values) PutU16(b, static_cast<uint16_t>(v));
  return b;
}

inline Bytes Riff(std::initializer_list<Bytes> chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Chunk("RIFF", body);
}

// A plain sound: mono, 16 bits, 22050 Hz, `frames` frames of `value`.
inline Bytes PlainWav(uint32_t frames, int16_t value = 1000) {
  Bytes data;
  for (uint32_t i = 0; i < frames; ++i) PutU16(data, static_cast<uint16_t>(value));
  return Riff({Fmt(1, 22050, 16), Chunk("data", data)});
}

// The sound device and the 4096 slots over the recording output, in the
// engine's state as start-up leaves them.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(true); }
  void TearDown() override {
    Stop();
    AudioFakeRemove();
  }

  // realOutput: the SDL device as the program has it, not the recording one.
  void Start(bool deviceAvailable, bool realOutput = false) {
    if (!realOutput) {
      audio_.deviceAvailable = deviceAvailable;
      AudioFakeInstall(&audio_);
    }
    device_ = new SoundDevice;
    SoundDeviceReset(*device_);
    slots_ = new SoundSlot[kSoundSlotCount];
    for (int32_t i = 0; i < kSoundSlotCount; ++i) SoundSlotInit(slots_[i]);
    SoundDeviceCreate(*device_, 0);
    Engine().soundDevice = device_;
    Engine().soundSlots = slots_;
  }

  void Stop() {
    if (slots_ == nullptr) return;
    for (int32_t i = kSoundSlotCount - 1; i >= 0; --i) SoundSlotDestroy(slots_[i]);
    delete[] slots_;
    SoundDeviceRelease(*device_);
    delete device_;
    slots_ = nullptr;
    device_ = nullptr;
    Engine().soundDevice = nullptr;
    Engine().soundSlots = nullptr;
  }

  // The calls of a kind that reached a buffer.
  std::vector<AudioCall> CallsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    for (const AudioCall& c : audio_.calls) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }

  AudioFake audio_;
  SoundDevice* device_ = nullptr;
  SoundSlot* slots_ = nullptr;
};
