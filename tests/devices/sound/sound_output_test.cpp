// The sound device on SDL's own drivers: the disk driver writes what the mixer
// made, and a machine without a usable driver has no sound device.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "devices/sound/sound_commands.h"
#include "runtime/files/memory_file.h"
#include "tests/devices/sound/wav_fixture.h"
#include "tests/support/test_files.h"

namespace {

class SoundOutput : public SoundTest {
 protected:
  void SetUp() override {}
};

TEST_F(SoundOutput, DiskDriverWritesTheMixedSamples) {
  const std::string path = TestTempDir() + "/mixed.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  Start(true, true);
  ASSERT_EQ(device_->device, 1);

  // A tenth of a second of stereo at the output rate, a ramp on each side
  // that nothing else would make.
  Bytes data;
  for (int i = 0; i < 2205; ++i) {
    PutU16(data, static_cast<uint16_t>(1000 + i));
    PutU16(data, static_cast<uint16_t>(-1000 - i));
  }
  Bytes wav = Riff({Fmt(2, 22050, 16), Chunk("data", data)});
  DynString name = MemoryFileRegister(wav.data(), static_cast<int64_t>(wav.size()));
  SoundLoad(name, 1, 1);
  ASSERT_EQ(Engine().lastErrorCode, 0);
  ASSERT_EQ(SoundPlay(1, 0.0, 1.0), 256);
  for (int i = 0; i < 500 && SoundIsPlaying(256); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(SoundIsPlaying(256));
  Stop();  // closes the device and its file
  MemoryFileUnregister(wav.data());

  const std::string raw = ReadFileBytes(path);
  const Bytes written(raw.begin(), raw.end());
  ASSERT_GE(written.size(), data.size());
  auto found = std::search(written.begin(), written.end(), data.begin(), data.end());
  EXPECT_NE(found, written.end());
}

TEST_F(SoundOutput, NoDriverMeansNoDeviceAndTheNoDeviceResults) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Start(true, true);
  EXPECT_EQ(device_->device, 0);
  Bytes wav = PlainWav(16);
  DynString name = MemoryFileRegister(wav.data(), static_cast<int64_t>(wav.size()));
  SoundLoad(name, 1, 1);
  EXPECT_EQ(Engine().lastErrorCode, 3);
  EXPECT_EQ(SoundPlay(1, 0.0, 1.0), -1);
  MemoryFileUnregister(wav.data());
}

}  // namespace
