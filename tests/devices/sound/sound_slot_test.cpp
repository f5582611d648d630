// Sound slots and the sound commands over the recording output: copies and
// round-robin picking, volume and pan, ranges, and the machine without sound.
#include <cmath>
#include <limits>

#include "devices/sound/sound_commands.h"
#include "runtime/files/memory_file.h"
#include "tests/devices/sound/wav_fixture.h"

namespace {

// A WAV in memory under a memory-file name for as long as it lives.
struct MemoryWav {
  // The bytes are moved in before they are registered, and the vector is never resized, so the
  // registered pointer stays valid until the destructor unregisters that same pointer.
  explicit MemoryWav(Bytes b) : bytes(std::move(b)) {
    name = MemoryFileRegister(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
  ~MemoryWav() { MemoryFileUnregister(bytes.data()); }
  Bytes bytes;
  DynString name;
};

// The engine's last error code; 3 and 7 are the codes these tests check.
int32_t LastError() { return Engine().lastErrorCode; }


using SoundSlots = SoundTest;

// A channel is the slot times 256 plus the copy index. The four 100-frame copies are never mixed,
// so all are still playing when the fifth play wraps back to copy 0. That copy is the only one
// stopped.
TEST_F(SoundSlots, FivePlaysOfFourCopiesGoRoundRobin) {
  MemoryWav wav(PlainWav(100));
  SoundLoad(wav.name, 7, 4);
  ASSERT_EQ(LastError(), 0);
  ASSERT_EQ(slots_[7].copies, 4);
  const int32_t expected[] = {7 * 256 + 0, 7 * 256 + 1, 7 * 256 + 2, 7 * 256 + 3, 7 * 256 + 0};
  for (int32_t channel : expected) EXPECT_EQ(SoundPlay(7, 0.0, 1.0), channel);
  // The fifth play took the oldest copy over: stopped and rewound, then started.
  auto stops = CallsOf(AudioCallKind::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].buffer, slots_[7].buffers[0]);
  for (int32_t k = 0; k < 4; ++k) EXPECT_TRUE(SoundIsPlaying(7 * 256 + k));
}

// With a single copy still sounding, a play returns -1 and touches nothing. After 10 of its 100
// frames, 90 are left, so it ends on the 90th more frame and can then be played again.
TEST_F(SoundSlots, SingleCopyStillPlayingIsNotRestarted) {
  MemoryWav wav(PlainWav(100));
  SoundLoad(wav.name, 3, 1);
  EXPECT_EQ(SoundPlay(3, 0.0, 1.0), 3 * 256);
  AudioFakeMix(10);
  audio_.calls.clear();
  EXPECT_EQ(SoundPlay(3, 0.0, 1.0), -1);
  EXPECT_TRUE(audio_.calls.empty());
  EXPECT_TRUE(SoundIsPlaying(3 * 256));
  // It goes on from where it was: 90 frames are left.
  AudioFakeMix(89);
  EXPECT_TRUE(SoundIsPlaying(3 * 256));
  AudioFakeMix(1);
  EXPECT_FALSE(SoundIsPlaying(3 * 256));
  EXPECT_EQ(SoundPlay(3, 0.0, 1.0), 3 * 256);
}

// A play takes the copy it last used if that copy is idle, and otherwise the next one. After both
// 10-frame sounds end, copy 1 is reused, then 2 is taken, then 0.
TEST_F(SoundSlots, IdleCopyIsTakenBeforeTheNextOne) {
  MemoryWav wav(PlainWav(10));
  SoundLoad(wav.name, 0, 3);
  EXPECT_EQ(SoundPlay(0, 0, 1), 0);
  EXPECT_EQ(SoundPlay(0, 0, 1), 1);
  AudioFakeMix(20);  // both ended
  EXPECT_EQ(SoundPlay(0, 0, 1), 1);
  EXPECT_EQ(SoundPlay(0, 0, 1), 2);
  EXPECT_EQ(SoundPlay(0, 0, 1), 0);
}

// Slot 100 is reloaded for each row. Buffers beyond the copies made must be 0, with no error even
// when the request was clamped.
TEST_F(SoundSlots, CopiesAreKeptWithinOneToFour) {
  MemoryWav wav(PlainWav(10));
  const struct {
    int32_t asked, made;
  } rows[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {4, 4}, {9, 4}};
  for (const auto& row : rows) {
    SoundLoad(wav.name, 100, row.asked);
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(slots_[100].copies, row.made) << row.asked;
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(slots_[100].buffers[k] != 0, k < row.made);
  }
}

// Duplicating until AudioBufferDuplicate returns 0 fills the buffer table; freeing two leaves room
// for exactly two buffers. A request for four copies then quietly gets two, which alternate as 512
// and 513, and copy index 2 is never playing.
TEST_F(SoundSlots, OnlyCopiesReallyMadeArePicked) {
  MemoryWav wav(PlainWav(10));
  SoundLoad(wav.name, 1, 1);
  // Fill the output's buffer table until two entries are left.
  std::vector<uint32_t> filler;
  for (;;) {
    uint32_t b = AudioBufferDuplicate(slots_[1].buffers[0]);
    if (b == 0) break;
    filler.push_back(b);
  }
  AudioBufferRelease(filler.back());
  filler.pop_back();
  AudioBufferRelease(filler.back());
  filler.pop_back();
  SoundLoad(wav.name, 2, 4);  // the buffer and one copy fit
  EXPECT_EQ(LastError(), 0);
  EXPECT_EQ(slots_[2].copies, 2);
  const int32_t expected[] = {512, 513, 512, 513, 512};
  for (int32_t channel : expected) EXPECT_EQ(SoundPlay(2, 0, 1), channel);
  EXPECT_FALSE(SoundIsPlaying(2 * 256 + 2));
  // The filler is returned so later tests start with an empty buffer table.
  for (uint32_t b : filler) AudioBufferRelease(b);
}

// Volume becomes attenuation in hundredths of a decibel, 2000 × log10(volume): 0.5 gives -602 and
// 0.01 gives -4000. Anything below 0.01 is -10000, which is silent, and anything above 1 is 0. Pan
// is scaled to ±10000 and clamped. At -0.25 and 0.5 the right side loses 602 + 2500, and 10000 ×
// 10^(-31.02/20) is about 281. NaN gives full volume panned fully right.
TEST_F(SoundSlots, VolumeAndPanTable) {
  // Mono samples of 10000: what each side of the output carries.
  MemoryWav wav(PlainWav(64, 10000));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double pan, volume;
    int32_t attenuation, panSet;
    int16_t left, right;
  } rows[] = {
      {0.0, 1.0, 0, 0, 10000, 10000},
      {0.0, 0.5, -602, 0, 5000, 5000},
      {0.0, 0.1, -2000, 0, 1000, 1000},
      {0.0, 0.01, -4000, 0, 100, 100},
      {0.0, 0.009, -10000, 0, 0, 0},
      {0.0, 0.0, -10000, 0, 0, 0},
      {0.0, -3.0, -10000, 0, 0, 0},
      {0.0, 7.5, 0, 0, 10000, 10000},
      {-1.0, 1.0, 0, -10000, 10000, 0},
      {1.0, 1.0, 0, 10000, 0, 10000},
      {-4.0, 1.0, 0, -10000, 10000, 0},
      {0.2, 1.0, 0, 2000, 1000, 10000},
      {-0.25, 0.5, -602, -2500, 5000, 281},
      {nan, nan, 0, 10000, 0, 10000},
  };
  SoundLoad(wav.name, 9, 1);
  for (const auto& row : rows) {
    // Stopping first lets this single copy be played again, since a playing single copy would
    // return -1.
    SoundStop(9 * 256);
    audio_.calls.clear();
    ASSERT_EQ(SoundPlay(9, row.pan, row.volume), 9 * 256);
    auto volume = CallsOf(AudioCallKind::SetVolume);
    auto pan = CallsOf(AudioCallKind::SetPan);
    auto play = CallsOf(AudioCallKind::Play);
    ASSERT_EQ(volume.size(), 1u);
    ASSERT_EQ(pan.size(), 1u);
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(volume[0].value, row.attenuation) << row.pan << " " << row.volume;
    EXPECT_EQ(pan[0].value, row.panSet) << row.pan << " " << row.volume;
    EXPECT_EQ(play[0].value, 0);  // never looping
    // A mix of one frame gives the left and right samples; a tolerance of 2 allows for rounding.
    auto out = AudioFakeMix(1);
    EXPECT_NEAR(out[0], row.left, 2) << row.pan << " " << row.volume;
    EXPECT_NEAR(out[1], row.right, 2) << row.pan << " " << row.volume;
  }
}

// Slots run from 0 to 4095. An out-of-range slot sets error 7, and this play returns 0 rather than
// -1. A channel naming a copy the slot lacks, or an empty slot, is just not playing, with no
// error. A stop of an out-of-range channel is ignored without calls or error.
TEST_F(SoundSlots, SlotAndChannelRanges) {
  MemoryWav wav(PlainWav(10));
  SoundLoad(wav.name, 4096, 1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(SoundPlay(4096, 0, 1), 0);
  EXPECT_EQ(LastError(), 7);
  SoundLoad(wav.name, 4095, 1);
  EXPECT_EQ(LastError(), 0);  // loading clears the last error first
  EXPECT_EQ(SoundPlay(4095, 0, 1), 4095 * 256);

  Engine().lastErrorCode = 0;
  EXPECT_FALSE(SoundIsPlaying(-1));
  EXPECT_EQ(LastError(), 7);
  Engine().lastErrorCode = 0;
  EXPECT_FALSE(SoundIsPlaying(4096 * 256));
  EXPECT_EQ(LastError(), 7);
  Engine().lastErrorCode = 0;
  EXPECT_TRUE(SoundIsPlaying(4095 * 256));
  EXPECT_FALSE(SoundIsPlaying(4095 * 256 + 1));  // a copy the slot does not have
  EXPECT_FALSE(SoundIsPlaying(12 * 256));        // an empty slot
  EXPECT_EQ(LastError(), 0);

  audio_.calls.clear();
  SoundStop(-1);
  SoundStop(4096 * 256);
  EXPECT_TRUE(audio_.calls.empty());
  EXPECT_EQ(LastError(), 0);
  SoundStop(4095 * 256);
  EXPECT_FALSE(SoundIsPlaying(4095 * 256));
}

// Copy index 200 does not exist in slot 5, so the stop acts on every copy of that slot and leaves
// slot 6 alone.
TEST_F(SoundSlots, StopOfAnyOtherCopyIndexStopsEveryCopy) {
  MemoryWav wav(PlainWav(10));
  SoundLoad(wav.name, 5, 2);
  SoundLoad(wav.name, 6, 1);
  SoundPlay(5, 0, 1);
  SoundPlay(5, 0, 1);
  SoundPlay(6, 0, 1);
  SoundStop(5 * 256 + 200);
  EXPECT_FALSE(SoundIsPlaying(5 * 256));
  EXPECT_FALSE(SoundIsPlaying(5 * 256 + 1));
  EXPECT_TRUE(SoundIsPlaying(6 * 256));
  SoundStopAll();
  EXPECT_FALSE(SoundIsPlaying(6 * 256));
  // A stopped sound starts again from its beginning.
  EXPECT_EQ(CallsOf(AudioCallKind::SetPosition).back().value, 0);
}

// The search runs down from 4095 to the first slot with no copies. On success it clears the last
// error; when every slot is taken it gives -1 and error 7.
TEST_F(SoundSlots, FindFreeSlotFromTheTop) {
  EXPECT_EQ(SoundFindFreeSlot(), 4095);
  MemoryWav wav(PlainWav(10));
  SoundLoad(wav.name, 4095, 1);
  EXPECT_EQ(SoundFindFreeSlot(), 4094);
  SoundLoad(DynString("missing.wav"), 4094, 1);  // a failed load leaves the slot empty
  EXPECT_EQ(LastError(), 3);
  EXPECT_EQ(SoundFindFreeSlot(), 4094);
  EXPECT_EQ(LastError(), 0);
  for (int32_t n = 0; n < kSoundSlotCount; ++n) slots_[n].copies = 1;
  EXPECT_EQ(SoundFindFreeSlot(), -1);
  EXPECT_EQ(LastError(), 7);
  // The counts are put back to what was really loaded, where only slot 4095 holds a buffer.
  for (int32_t n = 0; n < kSoundSlotCount; ++n) slots_[n].copies = 0;
  slots_[4095].copies = 1;
}

// Reloading releases the old buffers in copy order even while copy 0 plays, and the copy index
// starts at 0 again.
TEST_F(SoundSlots, LoadingAnOccupiedSlotFreesItFirst) {
  MemoryWav wav(PlainWav(10));
  SoundLoad(wav.name, 8, 2);
  SoundPlay(8, 0, 1);
  uint32_t old0 = slots_[8].buffers[0];
  uint32_t old1 = slots_[8].buffers[1];
  audio_.calls.clear();
  SoundLoad(wav.name, 8, 1);
  auto released = CallsOf(AudioCallKind::Release);
  ASSERT_EQ(released.size(), 2u);
  EXPECT_EQ(released[0].buffer, old0);
  EXPECT_EQ(released[1].buffer, old1);
  EXPECT_EQ(slots_[8].copies, 1);
  EXPECT_EQ(slots_[8].currentCopy, 0);
}

// Without a device, loads fail with error 3, so no slot is ever filled, 4095 stays free, and stops
// do nothing.
TEST_F(SoundSlots, WithoutASoundDeviceLoadsFailAndPlaysGiveMinusOne) {
  Stop();
  Start(false);
  EXPECT_EQ(device_->device, 0);
  MemoryWav wav(PlainWav(10));
  SoundLoad(wav.name, 1, 1);
  EXPECT_EQ(LastError(), 3);
  EXPECT_EQ(SoundPlay(1, 0, 1), -1);
  EXPECT_FALSE(SoundIsPlaying(256));
  SoundStop(256);
  SoundStopAll();
  EXPECT_EQ(SoundFindFreeSlot(), 4095);
}

}  // namespace
