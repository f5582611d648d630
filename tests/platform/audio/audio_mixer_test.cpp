// The mixer of static buffers on its own: gains, formats, rates, the end of a
// buffer, duplicates and the limits it refuses.
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// blockAlign is the byte size of one frame, channels times bits over eight: 2 channels of 16 bits
// give 4. A test that wants a mismatched value overwrites it afterwards.
AudioFormat Format(uint32_t rate, uint16_t channels, uint16_t bits) {
  AudioFormat f;
  f.samplesPerSecond = rate;
  f.channels = channels;
  f.bits = bits;
  f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  return f;
}

// A 16-bit buffer holding the given samples.
uint32_t Make16(AudioMixer& mixer, const std::vector<int16_t>& samples, uint32_t rate = 22050,
                uint16_t channels = 1) {
  // The buffer is sized at two bytes per sample, and Bytes reports that size back in n, so the
  // copy fills it exactly.
  uint32_t b = mixer.Create(static_cast<uint32_t>(samples.size() * 2), Format(rate, channels, 16));
  uint32_t n = 0;
  uint8_t* bytes = mixer.Bytes(b, &n);
  std::memcpy(bytes, samples.data(), n);
  return b;
}

// The output is interleaved stereo, left then right, so it holds two samples per frame.
std::vector<int16_t> Mix(AudioMixer& mixer, uint32_t frames) {
  std::vector<int16_t> out(frames * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixer, VolumeAndPanTable) {
  struct Row {
    int32_t attenuation, pan;
    int16_t left, right;
  };
  // The values read as hundredths of a decibel: -602 halves 10000 to 5000, -2000 leaves a tenth
  // and -10000 silences. Negative pan lowers the right side and positive pan the left, and volume
  // and pan add, so -4000 with pan 2000 gives 100 right and 10 left.
  const Row rows[] = {
      {0, 0, 10000, 10000},          {-602, 0, 5000, 5000},       {-2000, 0, 1000, 1000},
      {-10000, 0, 0, 0},             {0, -10000, 10000, 0},       {0, 10000, 0, 10000},
      {0, -2000, 10000, 1000},       {0, 602, 5000, 10000},       {-602, -602, 5000, 2500},
      {-4000, 2000, 10, 100},
  };
  for (const Row& row : rows) {
    // A fresh mixer for each row keeps one row's volume and pan out of the next.
    auto mixer = std::make_unique<AudioMixer>();
    uint32_t b = Make16(*mixer, std::vector<int16_t>(64, 10000));
    ASSERT_TRUE(mixer->SetVolume(b, row.attenuation));
    ASSERT_TRUE(mixer->SetPan(b, row.pan));
    ASSERT_TRUE(mixer->Play(b, false));
    auto out = Mix(*mixer, 4);
    EXPECT_NEAR(out[0], row.left, 1) << row.attenuation << " " << row.pan;
    EXPECT_NEAR(out[1], row.right, 1) << row.attenuation << " " << row.pan;
  }
}

TEST(AudioMixer, RefusesValuesOutsideTheirRanges) {
  auto mixer = std::make_unique<AudioMixer>();
  uint32_t b = Make16(*mixer, std::vector<int16_t>(8, 1));
  // Volume only attenuates, from -10000 to 0; pan runs from -10000 to 10000; handle b + 1 was
  // never created.
  EXPECT_FALSE(mixer->SetVolume(b, 1));
  EXPECT_FALSE(mixer->SetVolume(b, -10001));
  EXPECT_FALSE(mixer->SetPan(b, 10001));
  EXPECT_FALSE(mixer->SetPan(b, -10001));
  EXPECT_FALSE(mixer->Play(b + 1, false));
  // Positions are in bytes: eight 16-bit samples make 16 bytes, and the end itself is still a
  // valid position.
  EXPECT_FALSE(mixer->SetPosition(b, 17));
  EXPECT_TRUE(mixer->SetPosition(b, 16));

  // Create answers 0 for each refused request: a 3-byte buffer, one byte over
  // kAudioBufferMaxBytes, three channels, 24 bits, a zero rate, and a blockAlign of 2 where two
  // 16-bit channels need 4.
  EXPECT_EQ(mixer->Create(3, Format(22050, 1, 8)), 0u);
  EXPECT_EQ(mixer->Create(kAudioBufferMaxBytes + 1, Format(22050, 1, 8)), 0u);
  EXPECT_EQ(mixer->Create(64, Format(22050, 3, 16)), 0u);
  EXPECT_EQ(mixer->Create(64, Format(22050, 1, 24)), 0u);
  EXPECT_EQ(mixer->Create(64, Format(0, 1, 16)), 0u);
  AudioFormat odd = Format(22050, 2, 16);
  odd.blockAlign = 2;
  EXPECT_EQ(mixer->Create(64, odd), 0u);
}

TEST(AudioMixer, EightBitStereoAndMonoSamples) {
  auto mixer = std::make_unique<AudioMixer>();
  uint32_t stereo = mixer->Create(4, Format(22050, 2, 8));
  // Eight-bit samples are unsigned around 0x80 and scaled by 256, so 0xFF gives 32512 and 0x00
  // gives -32768. The four bytes, at two per frame, make two frames.
  uint8_t* s = mixer->Bytes(stereo, nullptr);
  s[0] = 0xFF;  // left +127
  s[1] = 0x00;  // right -128
  s[2] = 0x80;
  s[3] = 0x80;
  mixer->Play(stereo, false);
  auto out = Mix(*mixer, 3);
  EXPECT_EQ(out[0], 127 * 256);
  EXPECT_EQ(out[1], -128 * 256);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 0);
  // The buffer ended after its two frames: silence, and it stopped.
  EXPECT_EQ(out[4], 0);
  // Status starts at 1 so that the 0 read back shows it was written.
  uint32_t status = 1;
  ASSERT_TRUE(mixer->Status(stereo, &status));
  EXPECT_EQ(status, 0u);
}

TEST(AudioMixer, LowerRatesAreSteppedBetweenFrames) {
  auto mixer = std::make_unique<AudioMixer>();
  // 11025 Hz: every source frame lasts two output frames, the second halfway
  // to the next frame.
  uint32_t b = Make16(*mixer, {0, 1000, 2000, 3000}, 11025);
  mixer->Play(b, false);
  auto out = Mix(*mixer, 9);
  // Odd output frames fall halfway between two source frames. Frame 7 repeats 3000 because the
  // last source frame has no next one, and frame 8 lies past the end.
  const int16_t left[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(out[2 * i], left[i]) << i;
}

TEST(AudioMixer, SumsVoicesAndClampsTheSum) {
  auto mixer = std::make_unique<AudioMixer>();
  // Two voices of 30000 sum to 60000, which clamps to 32767. After b stops, a and c give 30000 -
  // 1000 = 29000.
  uint32_t a = Make16(*mixer, std::vector<int16_t>(16, 30000));
  uint32_t b = Make16(*mixer, std::vector<int16_t>(16, 30000));
  uint32_t c = Make16(*mixer, std::vector<int16_t>(16, -1000));
  mixer->Play(a, false);
  mixer->Play(b, false);
  EXPECT_EQ(Mix(*mixer, 1)[0], 32767);
  mixer->Stop(b);
  mixer->Play(c, false);
  EXPECT_EQ(Mix(*mixer, 1)[0], 29000);
}

TEST(AudioMixer, LoopingBufferWrapsAndStopKeepsPosition) {
  auto mixer = std::make_unique<AudioMixer>();
  uint32_t b = Make16(*mixer, {1, 2, 3});
  mixer->Play(b, true);
  auto out = Mix(*mixer, 7);
  // Seven frames over three samples wrap twice and leave the position at the second sample. A
  // stopped mix does not move it, so Play resumes at 2 and SetPosition 0 goes back to 1.
  const int16_t left[] = {1, 2, 3, 1, 2, 3, 1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(out[2 * i], left[i]);
  mixer->Stop(b);
  EXPECT_EQ(Mix(*mixer, 1)[0], 0);
  mixer->Play(b, false);
  EXPECT_EQ(Mix(*mixer, 1)[0], 2);
  mixer->SetPosition(b, 0);
  EXPECT_EQ(Mix(*mixer, 1)[0], 1);
}

TEST(AudioMixer, DuplicatesShareSamplesAndOutliveTheirSource) {
  auto mixer = std::make_unique<AudioMixer>();
  uint32_t b = Make16(*mixer, {7, 8});
  mixer->SetVolume(b, -602);
  // The same pointer from Bytes for both handles shows the samples are shared. After Release the
  // source handle gives null, while d still plays.
  uint32_t d = mixer->Duplicate(b);
  ASSERT_NE(d, 0u);
  EXPECT_EQ(mixer->Bytes(d, nullptr), mixer->Bytes(b, nullptr));
  mixer->Release(b);
  EXPECT_EQ(mixer->Bytes(b, nullptr), nullptr);
  mixer->SetVolume(d, 0);
  mixer->Play(d, false);
  // Index 2 is the left sample of the second frame, the sample 8, here at full gain.
  EXPECT_EQ(Mix(*mixer, 2)[2], 8);
}

TEST(AudioMixer, TableFullRefusesNewBuffers) {
  auto mixer = std::make_unique<AudioMixer>();
  uint32_t first = mixer->Create(4, Format(22050, 1, 16));
  // The first handle plus kMaxBuffers - 1 duplicates fill every entry, so both Duplicate and
  // Create then give 0.
  for (uint32_t i = 1; i < AudioMixer::kMaxBuffers; ++i) ASSERT_NE(mixer->Duplicate(first), 0u);
  EXPECT_EQ(mixer->Duplicate(first), 0u);
  EXPECT_EQ(mixer->Create(4, Format(22050, 1, 16)), 0u);
  // Releasing handle 5 frees one entry, and Create hands out that same number again.
  mixer->Release(5);
  EXPECT_EQ(mixer->Create(4, Format(22050, 1, 16)), 5u);
}

}  // namespace
