// The sound service as start-up and shutdown reach it through the runtime's
// table: the device and slots made, opened, used and taken down.
#include "devices/sound/sound_commands.h"
#include "devices/sound/sound_registration.h"
#include "platform/audio/audio.h"
#include "runtime/files/memory_file.h"
#include "tests/devices/sound/wav_fixture.h"

namespace {

TEST(SoundService, StartUpAndShutdownThroughTheRuntimeTable) {
  AudioFake audio;
  AudioFakeInstall(&audio);
  SoundRegister();
  const SoundService& sound = SoundServiceGet();
  EngineState& e = Engine();
  e.soundDevice = sound.construct();
  EXPECT_EQ(e.soundDevice->device, 0);
  e.soundSlots = sound.constructSlots(kSoundSlotCount);
  EXPECT_EQ(sound.create(e.soundDevice, 0), 1);
  sound.setCooperative(e.soundDevice, 0);
  EXPECT_TRUE(AudioIsOpen());

  Bytes wav = PlainWav(32);
  DynString name = MemoryFileRegister(wav.data(), static_cast<int64_t>(wav.size()));
  SoundLoad(name, 4095, 2);
  EXPECT_EQ(SoundPlay(4095, 0, 1), 4095 * 256);
  EXPECT_EQ(SoundFindFreeSlot(), 4094);
  MemoryFileUnregister(wav.data());

  audio.calls.clear();
  sound.destroySlots(e.soundSlots, kSoundSlotCount);
  e.soundSlots = nullptr;
  // The playing copy was stopped before both copies went.
  ASSERT_FALSE(audio.calls.empty());
  EXPECT_EQ(audio.calls.front().kind, AudioCallKind::Stop);
  EXPECT_EQ(audio.calls.back().kind, AudioCallKind::Release);
  sound.release(e.soundDevice);
  e.soundDevice = nullptr;
  EXPECT_FALSE(AudioIsOpen());
}

}  // namespace
