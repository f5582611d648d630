// The music commands on the scripted media backend with a clock moved by
// hand: the restart timer of looping music, pausing, the volume cache, and
// what a missing or unplayable file leaves behind.
#include <gmock/gmock.h>

#include <cmath>

#include "runtime/frame_step.h"
#include "runtime/files/memory_file.h"
#include "runtime/services/music_service.h"
#include "runtime/timers.h"
#include "tests/devices/media_fixture.h"

namespace {

using ::testing::ElementsAre;

// Each test runs on the fixture's fake clock and scripted media, and the teardown fails the test
// if any media object is still open.
class MusicPlayer : public ::testing::Test, public MediaFakeFixture {
 protected:
  void SetUp() override { StartMedia(); }
  void TearDown() override { StopMedia(); }
};

// Looping music restarts after its length, but never sooner than 500 ms: lengths 200, 499 and 500
// all give 500, and 3000 gives 3000. Three rounds check that each restart schedules the next one
// the same distance ahead.
TEST_F(MusicPlayer, LoopingMusicRestartsEveryLengthButNotBefore500Ms) {
  struct Case {
    int64_t length;
    double interval;
  } cases[] = {{200, 500}, {499, 500}, {500, 500}, {3000, 3000}};
  for (const Case& c : cases) {
    // Clearing the fake's clips first means only this round's length is known under the shared
    // name "loop.ogg".
    media.clips.clear();
    DynString song = Clip("loop.ogg", c.length);
    MusicPlay(song, 1);
    // Drops the open, seek and play of the start, so each round sees only what the restart timer
    // itself sends.
    TakeCalls();
    // The timer is an absolute reading of the engine clock, so it must equal now plus the expected
    // interval.
    EXPECT_DOUBLE_EQ(Engine().musicRestartMs, TimerReadMs() + c.interval) << c.length;
    for (int round = 0; round < 3; ++round) {
      clock.AdvanceMs(c.interval - 1);
      MusicRestartIfDue();
      EXPECT_TRUE(TakeCalls().empty()) << c.length << " round " << round;
      clock.AdvanceMs(1);
      MusicRestartIfDue();
      EXPECT_THAT(TakeCalls(), ElementsAre("seek loop.ogg", "play loop.ogg")) << c.length << " round " << round;
      EXPECT_TRUE(MusicIsPlaying());
    }
  }
}

// Any volume set before is not carried over: the new music is sent 1000, which is full volume in
// thousandths. Playing also clears the engine's paused flag, and music played once has no restart
// timer.
TEST_F(MusicPlayer, PlayStopsTheOldMusicStartsTheNewOneAtFullVolumeAndResumes) {
  DynString first = Clip("first.wav", 1000);
  DynString second = Clip("second.mp3", 1000);
  MusicPlay(first, 0);
  MusicSetVolume(0.5);
  TakeCalls();
  Engine().paused = 1;
  MusicPlay(second, 0);
  EXPECT_THAT(TakeCalls(), ElementsAre("stop first.wav", "close first.wav", "open second.mp3", "seek second.mp3",
                                       "play second.mp3", "volume second.mp3 1000"));
  EXPECT_EQ(Engine().paused, 0);
  EXPECT_EQ(Engine().musicRestartMs, 0);
  EXPECT_EQ(Engine().lastErrorCode, 0);
}

// Music played once stops counting as playing when its length has passed on the clock: still
// playing at 999 ms, not at 1000. MusicRestart then seeks and plays it again anyway.
TEST_F(MusicPlayer, MusicPlayedOnceStopsCountingAsPlayingAtItsEnd) {
  MusicPlay(Clip("once.ogg", 1000), 0);
  EXPECT_TRUE(MusicIsPlaying());
  clock.AdvanceMs(999);
  MusicRestartIfDue();
  EXPECT_TRUE(MusicIsPlaying());
  clock.AdvanceMs(1);
  EXPECT_FALSE(MusicIsPlaying());
  TakeCalls();
  MusicRestart();
  EXPECT_THAT(TakeCalls(), ElementsAre("seek once.ogg", "play once.ogg"));
  EXPECT_TRUE(MusicIsPlaying());
}

// A 200 ms loop gets its first restart at start + 500. It is paused 300 ms in, which leaves 200 ms
// to wait. During the pause the timer is kept negated, restarts are not made, and the music still
// counts as playing. Resuming after 2000 ms moves the timer to firstRestart + 2000, which is again
// 200 ms away.
TEST_F(MusicPlayer, APauseMovesTheNextRestartOnByItsLength) {
  MusicPlay(Clip("loop.ogg", 200), 1);
  const double firstRestart = Engine().musicRestartMs;
  // Paused after the sound itself has ended: looping music still counts.
  clock.AdvanceMs(300);
  TakeCalls();
  MusicPause(1);
  EXPECT_THAT(TakeCalls(), ElementsAre("pause loop.ogg"));
  EXPECT_DOUBLE_EQ(Engine().musicRestartMs, -firstRestart);
  for (int i = 0; i < 4; ++i) {
    clock.AdvanceMs(500);
    MusicRestartIfDue();
    EXPECT_TRUE(MusicIsPlaying());
  }
  EXPECT_TRUE(TakeCalls().empty());
  MusicPause(0);
  EXPECT_THAT(TakeCalls(), ElementsAre("resume loop.ogg"));
  EXPECT_DOUBLE_EQ(Engine().musicRestartMs, firstRestart + 2000);
  clock.AdvanceMs(199);
  MusicRestartIfDue();
  EXPECT_TRUE(TakeCalls().empty());
  clock.AdvanceMs(1);
  MusicRestartIfDue();
  EXPECT_THAT(TakeCalls(), ElementsAre("seek loop.ogg", "play loop.ogg"));
}

// Music played once only sends pause and resume to the player. The restart timer stays 0, and five
// paused seconds, longer than its 1000 ms length, do not end it.
TEST_F(MusicPlayer, PausingMusicPlayedOnceOnlyPausesThePlayer) {
  MusicPlay(Clip("once.ogg", 1000), 0);
  TakeCalls();
  MusicPause(1);
  clock.AdvanceMs(5000);
  EXPECT_TRUE(MusicIsPlaying());
  MusicPause(0);
  EXPECT_THAT(TakeCalls(), ElementsAre("pause once.ogg", "resume once.ogg"));
  EXPECT_EQ(Engine().musicRestartMs, 0);
}

// The backend never sees a name that is missing from disk: the only calls are the stop and close
// of the old song.
TEST_F(MusicPlayer, AMissingFileStopsTheMusicAndReportsError3) {
  MusicPlay(Clip("song.ogg", 1000), 1);
  TakeCalls();
  MusicPlay(DynString("no-such-song.ogg"), 1);
  EXPECT_THAT(TakeCalls(), ElementsAre("stop song.ogg", "close song.ogg"));
  EXPECT_EQ(Engine().lastErrorCode, 3);
  EXPECT_EQ(Engine().musicRestartMs, 0);
  EXPECT_FALSE(MusicIsPlaying());
  MusicPause(1);  // no music: nothing to pause
  EXPECT_TRUE(TakeCalls().empty());
}

// When the fake refuses to open the file, each MusicPlay records exactly one "open failed". The
// volume change sends nothing, since no object is open.
TEST_F(MusicPlayer, AFileThatCannotBePlayedIsNoErrorAndStaysSilent) {
  DynString broken = Clip("broken.ogg", 1000, 0, 0, false);
  MusicPlay(broken, 0);
  EXPECT_EQ(Engine().lastErrorCode, 0);
  EXPECT_FALSE(MusicIsPlaying());
  // Looping, it counts as playing and keeps its 500 ms timer.
  MusicPlay(broken, 1);
  EXPECT_TRUE(MusicIsPlaying());
  clock.AdvanceMs(500);
  MusicRestartIfDue();
  // Once the 500 ms timer was due, MusicRestartIfDue moved it into the future even though nothing
  // could be played.
  EXPECT_GT(Engine().musicRestartMs, TimerReadMs());
  MusicSetVolume(0.3);
  EXPECT_THAT(TakeCalls(), ElementsAre("open failed broken.ogg", "open failed broken.ogg"));
}

// A volume is sent only when it differs from the last one sent. It is clamped to 0..1 and sent in
// thousandths: 1.5 and 1e300 give 1000, -0.5 and NaN give 0, and 0.0015 gives 1.
TEST_F(MusicPlayer, VolumeIsSentWhenItChangesAndFullForEachNewMusic) {
  DynString song = Clip("song.ogg", 1000);
  MusicSetVolume(0.7);  // no music: remembered, nothing sent
  MusicPlay(song, 0);
  TakeCalls();
  MusicSetVolume(0.5);
  MusicSetVolume(0.5);
  MusicSetVolume(0.25);
  struct Case {
    double volume;
    const char* sent;
  } limits[] = {{1.5, "1000"}, {-0.5, "0"}, {NAN, "0"}, {1e300, "1000"}, {0.0015, "1"}};
  for (const Case& c : limits) MusicSetVolume(c.volume);
  EXPECT_THAT(TakeCalls(), ElementsAre("volume song.ogg 500", "volume song.ogg 250", "volume song.ogg 1000",
                                       "volume song.ogg 0", "volume song.ogg 0", "volume song.ogg 1000",
                                       "volume song.ogg 1"));
  MusicStop();
  // After the last volume of 1 thousandth, a new play is sent 1000 again.
  MusicPlay(song, 0);
  EXPECT_THAT(TakeCalls(), ElementsAre("stop song.ogg", "close song.ogg", "open song.ogg", "seek song.ogg",
                                       "play song.ogg", "volume song.ogg 1000"));
}

// The runtime reaches the length and the stop through the service table returned by
// MusicServiceGet. Stopping through that table closes the object and reports a length of 0
// afterwards.
TEST_F(MusicPlayer, TheRuntimeStopsItAtShutdownThroughItsTable) {
  MusicPlay(Clip("song.ogg", 200), 1);
  EXPECT_EQ(MusicServiceGet().lengthMs(), 200u);
  TakeCalls();
  MusicServiceGet().stop();
  EXPECT_THAT(TakeCalls(), ElementsAre("stop song.ogg", "close song.ogg"));
  EXPECT_EQ(Engine().musicRestartMs, 0);
  EXPECT_FALSE(MusicIsPlaying());
  EXPECT_EQ(MusicServiceGet().lengthMs(), 0u);
}

TEST_F(MusicPlayer, AMemoryFileIsOpenedFromItsBytes) {
  // The fake clip's name is the memory file's contents, because a memory file reaches the backend
  // by its bytes rather than by a path.
  media.clips.push_back(MediaFakeClip{"tune bytes", 800});
  std::string bytes = "tune bytes";
  DynString name = MemoryFileRegister(bytes.data(), static_cast<int64_t>(bytes.size()));
  MusicPlay(name, 0);
  // The memory file is unregistered right after play, yet the player's calls are still whole.
  MemoryFileUnregister(bytes.data());
  EXPECT_THAT(TakeCalls(), ElementsAre("open tune bytes", "seek tune bytes", "play tune bytes",
                                       "volume tune bytes 1000"));
  EXPECT_EQ(MusicLengthMs(), 800u);
}

}  // namespace
