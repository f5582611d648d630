/*
 * Wraps the device and slot functions in the signatures of the runtime's sound service and
 * installs them as one static table. Construction uses non-throwing new and reports a failed
 * allocation as out of memory through ValueFail.
 */
#include "devices/sound/sound_registration.h"

#include <new>

#include "devices/sound/sound_device.h"
#include "devices/sound/sound_slot.h"
#include "runtime/services/sound_service.h"
#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {


SoundDevice* Construct() {
  auto* device = new (std::nothrow) SoundDevice;
  if (device == nullptr) ValueFail(kErrorOutOfMemory);
  SoundDeviceReset(*device);
  return device;
}

SoundSlot* ConstructSlots(int32_t count) {
  auto* slots = new (std::nothrow) SoundSlot[count];
  if (slots == nullptr) ValueFail(kErrorOutOfMemory);
  for (int32_t i = 0; i < count; ++i) SoundSlotInit(slots[i]);
  return slots;
}

int32_t Create(SoundDevice* device, uintptr_t window) { return SoundDeviceCreate(*device, window); }

void SetCooperative(SoundDevice* device, uintptr_t window) {
  if (device != nullptr) SoundSetCooperative(*device, window);
}

void DestroySlots(SoundSlot* slots, int32_t count) {
  // Slots are destroyed last to first, each freeing its buffers, before the array itself is
  // deleted.
  for (int32_t i = count - 1; i >= 0; --i) SoundSlotDestroy(slots[i]);
  delete[] slots;
}

void Release(SoundDevice* device) {
  // The output is closed before the object is deleted.
  SoundDeviceRelease(*device);
  delete device;
}

}  // namespace

void SoundRegister() {
  static const SoundService table = {
      .construct = &Construct,
      .constructSlots = &ConstructSlots,
      .create = &Create,
      .setCooperative = &SetCooperative,
      .destroySlots = &DestroySlots,
      .release = &Release,
  };
  SoundServiceSet(&table);
}
