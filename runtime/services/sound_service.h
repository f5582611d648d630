// What start-up, a display-mode change and shutdown need of the sound device
// and the sound slots. The sound subsystem (devices/) implements this table
// and registers it before start-up through the program's
// ProgramRegisterServices (program/) with SoundServiceSet. Until
// then a stand-in answers: a device without output, slots without buffers.
#pragma once
#include <cstdint>

struct SoundDevice;
struct SoundSlot;

constexpr int32_t kSoundSlotCount = 4096;

struct SoundService {
  // SoundDeviceReset (new): device pointer null.
  SoundDevice* (*construct)();
  // One array of count slots, each made by SoundSlotInit.
  SoundSlot* (*constructSlots)(int32_t count);
  // SoundDeviceCreate: result 1 on success.
  int32_t (*create)(SoundDevice* device, uintptr_t window);
  // SoundSetCooperative.
  void (*setCooperative)(SoundDevice* device, uintptr_t window);
  // SoundSlotDestroy on every slot, from the last to the first, then the array is freed.
  void (*destroySlots)(SoundSlot* slots, int32_t count);
  // SoundDeviceRelease, then delete.
  void (*release)(SoundDevice* device);
};

void SoundServiceSet(const SoundService* service);
const SoundService& SoundServiceGet();
