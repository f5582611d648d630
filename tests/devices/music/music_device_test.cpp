// Music on the real media backend and SDL's disk audio driver: what SDL2_mixer
// plays reaches the one device the sound output opened, looping and pausing
// act on the real player, a memory file is played from a copy of its own,
// and damaged files are played as silence without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "devices/music/music_commands.h"
#include "devices/music/music_registration.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_fake.h"
#include "platform/media/media.h"
#include "runtime/engine_state.h"
#include "runtime/frame_step.h"
#include "runtime/files/memory_file.h"
#include "tests/devices/media_files.h"
#include "tests/devices/sound/wav_fixture.h"

namespace {

class MusicOnTheDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    savedDriver_ = driver ? driver : "";
    raw_ = TestTempDir() + "/music.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw_.c_str(), 1);
    PlatMediaSetBackend(nullptr);
    AudioFakeRemove();
    ASSERT_TRUE(AudioOpen());
    MusicRegister();
    Engine().musicRestartMs = 0;
  }
  void TearDown() override {
    MusicStop();
    AudioClose();
    setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
  }

  // Waits up to five seconds for the music to end.
  static void WaitForTheEnd() {
    for (int i = 0; i < 500 && MusicIsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  // Everything the device wrote, once its last periods are out and it is
  // closed (the music's own clock ends when the player has handed over its
  // last samples, not when the device has written them).
  Bytes Written() {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    AudioClose();
    const std::string raw = ReadFileBytes(raw_);
    return Bytes(raw.begin(), raw.end());
  }

  std::string raw_;
  std::string savedDriver_;
};

// A fifth of a second of stereo in the output's own format, a ramp on each
// side that nothing else would make.
Bytes RampData() {
  Bytes data;
  for (int i = 0; i < 4410; ++i) {
    PutU16(data, static_cast<uint16_t>(2000 + i));
    PutU16(data, static_cast<uint16_t>(-2000 - i));
  }
  return data;
}

bool Contains(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

TEST_F(MusicOnTheDevice, AWavFilePlaysOnceSampleForSample) {
  const Bytes data = RampData();
  const Bytes wav = Riff({Fmt(2, 22050, 16), Chunk("data", data)});
  const std::string path = TestTempDir() + "/ramp.wav";
  WriteFileBytes(path, std::string(wav.begin(), wav.end()));
  MusicPlay(DynString(path.c_str()), 0);
  EXPECT_EQ(Engine().lastErrorCode, 0);
  EXPECT_NEAR(MusicLengthMs(), 200, 5);
  EXPECT_TRUE(MusicIsPlaying());
  WaitForTheEnd();
  EXPECT_FALSE(MusicIsPlaying());
  EXPECT_TRUE(Contains(Written(), data));
}

TEST_F(MusicOnTheDevice, AMemoryFileIsPlayedFromACopyOfItsOwn) {
  const Bytes data = RampData();
  Bytes wav = Riff({Fmt(2, 22050, 16), Chunk("data", data)});
  DynString name = MemoryFileRegister(wav.data(), static_cast<int64_t>(wav.size()));
  MusicPlay(name, 0);
  // The owner takes its bytes back at once.
  MemoryFileUnregister(wav.data());
  std::fill(wav.begin(), wav.end(), 0x55);
  wav.clear();
  wav.shrink_to_fit();
  EXPECT_TRUE(MusicIsPlaying());
  WaitForTheEnd();
  EXPECT_TRUE(Contains(Written(), data));
}

// The loudest sample of a stretch of the device's output.
int32_t Peak(const Bytes& written, size_t from, size_t bytes) {
  int32_t peak = 0;
  for (size_t i = from; i + 1 < written.size() && i < from + bytes; i += 2) {
    const int32_t v = static_cast<int16_t>(static_cast<uint16_t>(written[i] | (written[i + 1] << 8)));
    peak = std::max(peak, std::abs(v));
  }
  return peak;
}

TEST_F(MusicOnTheDevice, AnOggFileLoopsAndPauses) {
  const std::string ogg = MakeOggTone("tone.ogg", 0.6);
  ASSERT_FALSE(ogg.empty()) << "ffmpeg could not make the clip";
  MusicPlay(DynString(ogg.c_str()), 1);
  EXPECT_EQ(Engine().lastErrorCode, 0);
  EXPECT_NEAR(MusicLengthMs(), 600, 30);
  EXPECT_GT(Engine().musicRestartMs, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  MusicPause(1);
  EXPECT_LT(Engine().musicRestartMs, 0);
  EXPECT_TRUE(MusicIsPlaying());
  MusicPause(0);
  EXPECT_GT(Engine().musicRestartMs, 0);
  EXPECT_TRUE(MusicIsPlaying());
  const Bytes written = Written();
  // The tone was heard: ffmpeg's sine peaks at an eighth of full scale.
  EXPECT_GT(Peak(written, 0, written.size()), 3000);
}

// How many times the needle stands whole in the haystack.
int Occurrences(const Bytes& haystack, const Bytes& needle) {
  int n = 0;
  for (auto at = haystack.begin();; at += static_cast<std::ptrdiff_t>(needle.size())) {
    at = std::search(at, haystack.end(), needle.begin(), needle.end());
    if (at == haystack.end()) return n;
    ++n;
  }
}

double CannotTell(void*) { return -1.0; }

TEST_F(MusicOnTheDevice, MusicOfUnknownLengthPlaysUntilTheMixerSaysItEnded) {
  PlatMusicSetLengthCall(CannotTell);
  // 0.8 s, a ramp on each side.
  Bytes data;
  for (int i = 0; i < 17640; ++i) {
    PutU16(data, static_cast<uint16_t>(2000 + i));
    PutU16(data, static_cast<uint16_t>(-2000 - i));
  }
  const Bytes wav = Riff({Fmt(2, 22050, 16), Chunk("data", data)});
  const std::string path = TestTempDir() + "/unknown.wav";
  WriteFileBytes(path, std::string(wav.begin(), wav.end()));

  // Once: playing from the start until its end, which then is its length.
  MusicPlay(DynString(path.c_str()), 0);
  EXPECT_EQ(MusicLengthMs(), 0u);
  EXPECT_TRUE(MusicIsPlaying());
  const auto start = std::chrono::steady_clock::now();
  WaitForTheEnd();
  EXPECT_FALSE(MusicIsPlaying());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
  EXPECT_GE(MusicLengthMs(), 700u);

  // Looping: each play runs whole before the music starts again.
  MusicPlay(DynString(path.c_str()), 1);
  EXPECT_EQ(MusicLengthMs(), 0u);
  const auto loopStart = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - loopStart < std::chrono::milliseconds(2700)) {
    MusicRestartIfDue();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(Occurrences(Written(), data), 3) << "once, then at least twice looping";
}

TEST_F(MusicOnTheDevice, DamagedFilesPlayAsSilenceWithoutHarm) {
  const std::string ogg = MakeOggTone("whole.ogg", 0.5);
  ASSERT_FALSE(ogg.empty()) << "ffmpeg could not make the clip";
  const Bytes data = RampData();
  Bytes longWav = Riff({Fmt(2, 22050, 16), Chunk("data", data, 10 * 1000 * 1000)});
  const std::string claimsMore = TestTempDir() + "/claims-more.wav";
  WriteFileBytes(claimsMore, std::string(longWav.begin(), longWav.end()));
  Bytes wrongHeader = Riff({Fmt(2, 22050, 16), Chunk("data", data)});
  std::copy_n("RIFX", 4, wrongHeader.begin());
  const std::string wrong = TestTempDir() + "/wrong-header.wav";
  WriteFileBytes(wrong, std::string(wrongHeader.begin(), wrongHeader.end()));
  Bytes badFormat = Riff({Fmt(7, 0, 13), Chunk("data", data)});
  const std::string format = TestTempDir() + "/bad-format.wav";
  WriteFileBytes(format, std::string(badFormat.begin(), badFormat.end()));
  const std::string empty = TestTempDir() + "/empty.ogg";
  WriteFileBytes(empty, "");
  std::string garbage(4096, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);
  const std::string noise = TestTempDir() + "/noise.mp3";
  WriteFileBytes(noise, "OggS" + garbage);

  const std::string files[] = {CutShort(ogg, "cut.ogg", ReadFileBytes(ogg).size() / 2),
                               CutShort(ogg, "cut-early.ogg", 60),
                               claimsMore,
                               wrong,
                               format,
                               empty,
                               noise};
  for (const std::string& file : files) {
    MusicPlay(DynString(file.c_str()), 1);
    EXPECT_EQ(Engine().lastErrorCode, 0) << file;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MusicSetVolume(0.5);
    MusicPause(1);
    MusicPause(0);
    MusicRestart();
    MusicPlay(DynString(file.c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MusicIsPlaying();
    MusicStop();
  }
}

}  // namespace
