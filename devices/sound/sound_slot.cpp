/*
 * Manages one sound's audio buffers: it loads a WAV into buffer 0, duplicates it into the other
 * copies, picks a copy round robin to play, and stops, rewinds and releases them. Every audio call
 * needs HasOutput, a device that is set and open. SoundCreateBuffer clears the device when a
 * buffer cannot be made, so the slot does nothing until it is loaded again.
 */
#include "devices/sound/sound_slot.h"

#include <cmath>

#include "devices/sound/sound_device.h"
#include "platform/audio/audio.h"

namespace {

bool HasOutput(const SoundSlot& slot) { return slot.device != nullptr && slot.device->device != 0; }

// Stops a copy and puts it back to its start.
bool Rewind(uint32_t buffer) {
  // When stopping fails, the position is left as it was and false is returned.
  return AudioBufferStop(buffer) && AudioBufferSetPosition(buffer, 0);
}

bool IsPlaying(uint32_t buffer) {
  uint32_t status = 0;
  // A status query that fails counts as not playing.
  return AudioBufferStatus(buffer, &status) && (status & kAudioStatusPlaying) != 0;
}

void ReleaseBuffers(SoundSlot& slot) {
  for (uint32_t& buffer : slot.buffers) {
    if (buffer != 0) AudioBufferRelease(buffer);
    buffer = 0;
  }
}

}  // namespace

void SoundSlotInit(SoundSlot& slot) { slot = SoundSlot{}; }

void SoundSlotDestroy(SoundSlot& slot) { SoundSlotFree(slot); }

void SoundSlotFree(SoundSlot& slot) {
  if (slot.copies > 0 && HasOutput(slot)) {
    for (int32_t k = 0; k < slot.copies; ++k) {
      // Rewinding stops at the first copy that fails, but every buffer is still released below.
      if (!Rewind(slot.buffers[k])) break;
    }
  }
  // Every buffer goes, also one left by a load that failed after making it.
  ReleaseBuffers(slot);
  slot.currentCopy = 0;
  slot.copies = 0;
}

bool SoundSlotStop(SoundSlot& slot, int32_t k) {
  if (!HasOutput(slot) || slot.copies == 0) return false;
  // An index outside 0..copies-1, such as -1, stops every copy and returns false at the first
  // failure.
  if (k >= 0 && k < slot.copies) return Rewind(slot.buffers[k]);
  for (int32_t i = 0; i < slot.copies; ++i) {
    if (!Rewind(slot.buffers[i])) return false;
  }
  return true;
}

bool SoundSlotLoad(SoundSlot& slot, SoundDevice* device, const char* name, int32_t n) {
  SoundSlotFree(slot);
  slot.currentCopy = 0;
  slot.device = device;
  if (n < 1) n = 1;
  if (n > kSoundMaxCopies) n = kSoundMaxCopies;
  if (!HasOutput(slot)) {
    slot.copies = 0;
    slot.fileName = nullptr;
    return false;
  }
  slot.copies = n;
  slot.fileName = name;
  if (!SoundSlotLoadWav(slot)) {
    ReleaseBuffers(slot);
    slot.copies = 0;
    slot.fileName = nullptr;
    return false;
  }
  // Only the copies really made are counted, so none is ever picked empty.
  int32_t made = 1;
  for (int32_t k = 1; k < n; ++k) {
    uint32_t copy = AudioBufferDuplicate(slot.buffers[0]);
    // A failed duplicate leaves no gap. With n = 4 and the second duplicate failing, buffers 1 and
    // 2 are filled and copies becomes 3.
    if (copy != 0) slot.buffers[made++] = copy;
  }
  slot.copies = made;
  return true;
}

bool SoundCreateBuffer(SoundSlot& slot, uint32_t bytes, uint32_t samplesPerSecond, uint16_t bits,
                       uint16_t blockAlign, bool stereo) {
  AudioFormat format;
  format.samplesPerSecond = samplesPerSecond;
  format.channels = stereo ? 2 : 1;
  format.bits = bits;
  format.blockAlign = blockAlign;
  slot.buffers[0] = AudioBufferCreate(bytes, format);
  if (slot.buffers[0] == 0) {
    slot.device = nullptr;
    return false;
  }
  return true;
}

uint32_t SoundSlotPickCopy(SoundSlot& slot) {
  uint32_t buffer = slot.buffers[slot.currentCopy];
  if (buffer == 0) return 0;
  if (IsPlaying(buffer)) {
    if (slot.copies <= 1) return 0;
    // With 3 copies and copy 2 busy, the next pick is (2 + 1) % 3 = 0.
    slot.currentCopy = (slot.currentCopy + 1) % slot.copies;
    buffer = slot.buffers[slot.currentCopy];
    // All copies busy: the oldest one is taken over.
    if (IsPlaying(buffer)) Rewind(buffer);
  }
  return buffer;
}

int32_t SoundSlotPlay(SoundSlot& slot, int32_t pan, int32_t volume, uint32_t flags) {
  if (!HasOutput(slot) || slot.copies == 0) return -1;
  uint32_t buffer = SoundSlotPickCopy(slot);
  if (buffer == 0) return -1;
  int32_t attenuation = kAudioVolumeMin;
  // The percent becomes 100 times 20 * log10 of the fraction, so 100 gives 0 and 50 gives
  // trunc(2000 * log10(0.5)) = -602. A volume of 0 keeps the audio minimum.
  if (volume > 0) attenuation = static_cast<int32_t>(std::trunc(2000.0 * std::log10(volume / 100.0)));
  AudioBufferSetVolume(buffer, attenuation);
  AudioBufferSetPan(buffer, pan);
  if (!AudioBufferPlay(buffer, (flags & kSoundPlayLooping) != 0)) return -1;
  // The returned index is the copy that SoundSlotPickCopy left as current.
  return slot.currentCopy;
}

bool SoundSlotIsPlaying(const SoundSlot& slot, int32_t k) {
  if (k < 0 || k >= slot.copies) return false;
  return IsPlaying(slot.buffers[k]);
}
