/*
 * Turns the program's sound commands into calls on the engine's slot array. It checks the slot
 * number, clamps pan and volume, and packs slot and copy into one channel number. Out-of-range
 * numbers go through ErrorReport, while a missing slot array makes a command fail or do nothing.
 */
#include "devices/sound/sound_commands.h"

#include <cmath>

#include "devices/sound/sound_device.h"
#include "devices/sound/sound_slot.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "runtime/files/pack_archive.h"
#include "values/error_codes.h"

namespace {


SoundSlot* Slots() { return Engine().soundSlots; }

// The smaller and the greater of two numbers as the command layer takes them:
// a comparison that fails (a NaN) gives the second.
double MinNum(double a, double b) { return a < b ? a : b; }
double MaxNum(double a, double b) { return a > b ? a : b; }

}  // namespace

int32_t SoundFindFreeSlot() {
  ErrorClear();
  SoundSlot* slots = Slots();
  if (slots != nullptr) {
    // The search runs from the last slot down, and a slot with copies <= 0 is empty.
    for (int32_t n = kSoundSlotCount - 1; n >= 0; --n) {
      if (slots[n].copies <= 0) return n;
    }
  }
  ErrorReport(kErrorOutOfMemory);
  return -1;
}

void SoundLoad(const DynString& file, uint32_t n, int32_t copies) {
  ErrorClear();
  if (n >= kSoundSlotCount) {
    ErrorReport(kErrorOutOfMemory);
    return;
  }
  DynString name(file);
  if (PackResolveName(name) == 0) {
    ErrorReport(kErrorNoSuchFile);
    return;
  }
  SoundSlot* slots = Slots();
  if (slots == nullptr || !SoundSlotLoad(slots[n], Engine().soundDevice, name.c_str(), copies)) {
    ErrorReport(kErrorNoSuchFile);
  }
}

int32_t SoundPlay(uint32_t n, double pan, double volume) {
  if (n >= kSoundSlotCount) {
    ErrorReport(kErrorOutOfMemory);
    return 0;
  }
  SoundSlot* slots = Slots();
  if (slots == nullptr) return -1;
  // A NaN falls to the second argument of each comparison, so a NaN pan becomes 1 and a NaN volume
  // 100 percent. For example, volume 0.456 gives trunc(45.6) = 45 percent, and pan -0.25 gives
  // -2500.
  pan = MaxNum(-1.0, MinNum(pan, 1.0));
  double percent = MaxNum(0.0, std::trunc(MinNum(100.0 * volume, 100.0)));
  // Sounds started here never loop.
  int32_t copy = SoundSlotPlay(slots[n], static_cast<int32_t>(10000.0 * pan),
                               static_cast<int32_t>(percent), 0);
  if (copy < 0) return copy;
  // Slot 3, copy 2 gives channel 3 * 256 + 2 = 770. SoundIsPlaying and SoundStop split it back
  // with >> 8 (or / 256) and & 0xFF.
  return static_cast<int32_t>(n) * 256 + copy;
}

bool SoundIsPlaying(int32_t channel) {
  int32_t slot = channel >> 8;
  if (slot < 0 || slot >= kSoundSlotCount) {
    ErrorReport(kErrorOutOfMemory);
    return false;
  }
  SoundSlot* slots = Slots();
  return slots != nullptr && SoundSlotIsPlaying(slots[slot], channel & 0xFF);
}

void SoundStop(int32_t channel) {
  SoundSlot* slots = Slots();
  if (channel < 0 || channel / 256 >= kSoundSlotCount || slots == nullptr) return;
  SoundSlotStop(slots[channel / 256], channel & 0xFF);
}

void SoundStopAll() {
  SoundSlot* slots = Slots();
  if (slots == nullptr) return;
  // A copy index of -1 stops every copy of the slot.
  for (int32_t n = 0; n < kSoundSlotCount; ++n) SoundSlotStop(slots[n], -1);
}
