#include "runtime/services/sound_service.h"

#include <new>

#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

// The stand-in device has no output; its slots are plain markers.
struct StandInSlot {
  int32_t copies = 0;
};
char standInDevice;

SoundDevice* Construct() { return reinterpret_cast<SoundDevice*>(&standInDevice); }
SoundSlot* ConstructSlots(int32_t count) {
  // The array is made with new[], so DestroySlots frees it with delete[] through the same type,
  // and the count passed there is not used.
  StandInSlot* slots = new (std::nothrow) StandInSlot[count];
  if (!slots) ValueFail(kErrorOutOfMemory);
  return reinterpret_cast<SoundSlot*>(slots);
}
// Returns 0, not the 1 that marks success.
int32_t Create(SoundDevice*, uintptr_t) { return 0; }
void SetCooperative(SoundDevice*, uintptr_t) {}
void DestroySlots(SoundSlot* slots, int32_t) { delete[] reinterpret_cast<StandInSlot*>(slots); }
void Release(SoundDevice*) {}

const SoundService kStandIn = {Construct, ConstructSlots, Create, SetCooperative, DestroySlots, Release};

const SoundService* registered = nullptr;

}  // namespace

void SoundServiceSet(const SoundService* service) { registered = service; }
const SoundService& SoundServiceGet() { return registered ? *registered : kStandIn; }
