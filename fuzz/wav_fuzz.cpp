// WAV files loaded into a sound slot over the recording output, from a
// memory file or from disk (the last byte's low bit chooses).
#include "devices/sound/sound_device.h"
#include "devices/sound/sound_slot.h"
#include "fuzz/fuzz_support.h"
#include "platform/audio/audio_fake.h"

namespace {
AudioFake g_audio;
SoundDevice* g_device = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  AudioFakeInstall(&g_audio);
  g_device = new SoundDevice;
  SoundDeviceReset(*g_device);
  SoundDeviceCreate(*g_device, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile file(data, size, size > 0 && (data[size - 1] & 1), "input.wav");
  SoundSlot slot;
  SoundSlotInit(slot);
  SoundSlotLoad(slot, g_device, file.name(), 2);
  SoundSlotDestroy(slot);
  g_audio.calls.clear();
  return 0;
}
