// Sound slots: each holds one sound in up to four buffer copies, so the same
// effect can sound several times at once. A playing sound is addressed by its
// channel, slot * 256 + copy.
#pragma once
#include <cstdint>

#include "runtime/services/sound_service.h"  // kSoundSlotCount

struct SoundDevice;
struct FileStream;

constexpr int32_t kSoundMaxCopies = 4;
// The flag of SoundSlotPlay that repeats the sound until it is stopped.
constexpr uint32_t kSoundPlayLooping = 1;

struct SoundSlot {
  int32_t copies = 0;       // 0 = empty, else the copies really made (1 to 4)
  int32_t currentCopy = 0;  // the copy last started (round robin)
  const char* fileName = nullptr;  // the name being loaded; not owned
  SoundDevice* device = nullptr;   // the device the buffers belong to; not owned
  uint32_t buffers[kSoundMaxCopies] = {};  // copy 0 holds the samples, the rest share them
};

// The constructor and the destructor.
void SoundSlotInit(SoundSlot& slot);
void SoundSlotDestroy(SoundSlot& slot);

// Stops, rewinds and releases every copy; the slot is empty afterwards.
void SoundSlotFree(SoundSlot& slot);
// Stops and rewinds copy k, or every copy when k is not a copy's index.
bool SoundSlotStop(SoundSlot& slot, int32_t k);
// Loads a WAV file (disk or memory file) into n copies (n kept within 1..4).
bool SoundSlotLoad(SoundSlot& slot, SoundDevice* device, const char* name, int32_t n);
// Reads `fileName` into buffers[0].
bool SoundSlotLoadWav(SoundSlot& slot);
// Makes buffers[0]; when the output refuses it the slot loses its device.
bool SoundCreateBuffer(SoundSlot& slot, uint32_t bytes, uint32_t samplesPerSecond, uint16_t bits,
                       uint16_t blockAlign, bool stereo);
// Fills buffers[0] with `bytes` bytes of the stream, from its position
// (offset -1) or from `offset`.
bool SoundFillBuffer(SoundSlot& slot, FileStream& stream, uint32_t bytes, int32_t offset);
// The copy to start next (0 = none): the current one when it is idle, else
// the next one round robin, taken over when it plays too. A single copy that
// still plays is not restarted.
uint32_t SoundSlotPickCopy(SoundSlot& slot);
// Starts a copy at a pan of -10000..10000 and a volume of 0..100 (percent);
// the copy's index, or -1.
int32_t SoundSlotPlay(SoundSlot& slot, int32_t pan, int32_t volume, uint32_t flags);
bool SoundSlotIsPlaying(const SoundSlot& slot, int32_t k);
