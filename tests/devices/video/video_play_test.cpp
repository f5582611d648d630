// Movies on the scripted media backend, a clock moved by hand and a screen
// that records what is drawn: the destination rectangle, what stops a movie
// (a typed character, a mouse button, its end) and what does not (keys and
// buttons from before it started), looping, and the files that are no movie.
#include <gmock/gmock.h>

#include "devices/video/video_commands.h"
#include "devices/video/video_screen.h"
#include "platform/window/window.h"
#include "runtime/timers.h"
#include "tests/devices/input/input_fixture.h"
#include "tests/devices/media_fixture.h"

namespace {

using ::testing::ElementsAre;

// Everything the recording screen was asked to do; the client size defaults to 800 x 480 and a
// test may change it before playing.
struct ScreenRecord {
  int32_t clientWidth = 800;
  int32_t clientHeight = 480;
  std::vector<VideoRect> draws;
  int presents = 0;
  int releases = 0;
  // Runs after each shown frame with the number of frames shown so far.
  void (*afterPresent)(int presents) = nullptr;
};

// The screen's functions are captureless lambdas, so they reach the current test's record through
// this pointer, set in SetUp and cleared in TearDown.
ScreenRecord* screen = nullptr;

const VideoScreen kRecordingScreen = {
    .clientSize =
        [](int32_t* w, int32_t* h) {
          *w = screen->clientWidth;
          *h = screen->clientHeight;
        },
    .draw = [](const PlatMediaPicture&, const VideoRect& dest) { screen->draws.push_back(dest); },
    .present =
        [] {
          // The count rises before the callback runs, so a callback seeing 3 runs right after the
          // third picture.
          ++screen->presents;
          if (screen->afterPresent) screen->afterPresent(screen->presents);
        },
    .release = [] { ++screen->releases; },
};

InputFake* inputFake = nullptr;

class VideoPlay : public InputTest, public MediaFakeFixture {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    StartMedia();
    screen = &record;
    inputFake = &fake;
    // The globals point at this test's objects before the recording screen is installed and before
    // Start runs.
    VideoScreenSet(&kRecordingScreen);
    Start(true);
  }
  void TearDown() override {
    VideoScreenSet(nullptr);
    screen = nullptr;
    inputFake = nullptr;
    StopMedia();
    InputTest::TearDown();
  }

  ScreenRecord record;
};

bool SameRect(const VideoRect& a, const VideoRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The picture is scaled by the smaller ratio and centred, cut to whole pixels: 333 x 250 in 800 x
// 480 scales by 480 / 250 = 1.92 to 639.36, kept as 639, at x = (800 - 639) / 2 = 80.5, kept as
// 80.
TEST_F(VideoPlay, ScaledToFitAndCentred) {
  struct Case {
    int32_t sw, sh, cw, ch;
    VideoRect dest;
  } cases[] = {
      {320, 240, 800, 480, {80, 0, 640, 480}},    {640, 360, 800, 480, {0, 15, 800, 450}},
      {800, 480, 800, 480, {0, 0, 800, 480}},     {1920, 1080, 800, 480, {0, 15, 800, 450}},
      {100, 400, 800, 480, {340, 0, 120, 480}},   {333, 250, 800, 480, {80, 0, 639, 480}},
      {320, 240, 1024, 768, {0, 0, 1024, 768}},   {1, 1, 801, 479, {161, 0, 479, 479}},
  };
  for (const Case& c : cases) {
    // Each case starts from no clips and an empty record, so only its own first draw is compared.
    media.clips.clear();
    record = ScreenRecord{};
    record.clientWidth = c.cw;
    record.clientHeight = c.ch;
    EXPECT_EQ(VideoPlayOnce(Clip("movie.avi", 100, c.sw, c.sh)), 0);
    ASSERT_FALSE(record.draws.empty());
    EXPECT_TRUE(SameRect(record.draws.front(), c.dest))
        << c.sw << "x" << c.sh << " in " << c.cw << "x" << c.ch << ": " << record.draws.front().x << ","
        << record.draws.front().y << " " << record.draws.front().w << "x" << record.draws.front().h;
  }
}

TEST_F(VideoPlay, PlaysToItsEndShowingEachPictureOnce) {
  const double start = TimerReadMs();
  EXPECT_EQ(VideoPlayOnce(Clip("movie.avi", 1000, 320, 240)), 0);
  // A picture every 40 ms, from 0 to 1000 inclusive.
  EXPECT_EQ(record.presents, 26);
  EXPECT_EQ(record.draws.size(), 26u);
  EXPECT_EQ(record.releases, 1);
  // The clock only moves by hand, so the elapsed time stays within 10 ms over the clip's 1000 ms.
  EXPECT_GE(TimerReadMs() - start, 1000.0);
  EXPECT_LT(TimerReadMs() - start, 1010.0);
  EXPECT_THAT(TakeCalls(), ElementsAre("open movie.avi", "play movie.avi", "stop movie.avi", "close movie.avi"));
}

TEST_F(VideoPlay, WhatIsNoMovieGivesResult3AndShowsNothing) {
  // A missing file makes no media call; one that fails to open is never closed; a sound-only clip
  // is opened and closed but never played.
  EXPECT_EQ(VideoPlayOnce(DynString("no-such-movie.avi")), 3);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(VideoPlayOnce(Clip("damaged.avi", 1000, 320, 240, false)), 3);
  EXPECT_THAT(TakeCalls(), ElementsAre("open failed damaged.avi"));
  // Sound only: a picture of 0 x 0 cannot be shown.
  EXPECT_EQ(VideoPlayOnce(Clip("sound.ogg", 1000, 0, 0)), 3);
  EXPECT_THAT(TakeCalls(), ElementsAre("open sound.ogg", "close sound.ogg"));
  EXPECT_EQ(VideoPlayOnce(DynString("")), 3);
  EXPECT_EQ(record.presents, 0);
  EXPECT_EQ(record.releases, 0);
}

TEST_F(VideoPlay, APlayerThatRefusesToPlayEndsAtOnce) {
  // Registered and written to disk directly; even refusing to play, the call returns 0 after stop
  // and close.
  media.clips.push_back(MediaFakeClip{"stuck.avi", 1000, 320, 240, true, 1});
  WriteFileBytes(TestTempDir() + "/stuck.avi", "media");
  EXPECT_EQ(VideoPlayOnce(DynString((TestTempDir() + "/stuck.avi").c_str())), 0);
  EXPECT_EQ(record.presents, 0);
  EXPECT_THAT(TakeCalls(), ElementsAre("open stuck.avi", "play stuck.avi", "stop stuck.avi", "close stuck.avi"));
}

TEST_F(VideoPlay, ATypedCharacterOrAButtonStopsItAtOnce) {
  struct Case {
    const char* what;
    void (*press)(int presents);
  } cases[] = {
      {"character",
       [](int presents) {
         if (presents == 3) Engine().input->typedChars.Append('a');
       }},
      {"button",
       [](int presents) {
         if (presents == 3) inputFake->mouse.buttons[0] = 0x80;
       }},
  };
  for (const Case& c : cases) {
    record = ScreenRecord{};
    // The button case leaves the button down, so it is released before each case and again after
    // the loop.
    fake.mouse.buttons[0] = 0;
    record.afterPresent = c.press;
    EXPECT_EQ(VideoPlayOnce(Clip("movie.avi", 1000, 320, 240)), 0) << c.what;
    EXPECT_EQ(record.presents, 3) << c.what;
    EXPECT_EQ(Engine().input->typedChars.count, 0) << c.what;
    EXPECT_EQ(record.releases, 1) << c.what;
  }
  fake.mouse.buttons[0] = 0;
}

int mouseReads = 0;

TEST_F(VideoPlay, KeysAndButtonsFromBeforeItStartedDoNotStopIt) {
  // A character typed before the call and not yet taken from the messages.
  PlatMessage typed;
  // Posted as a message before the call, this character must not stop the movie, which still shows
  // all 26 pictures.
  typed.code = kMsgChar;
  typed.wParam = 'z';
  PlatMessagePost(typed);
  DynString movie = Clip("movie.avi", 1000, 320, 240);
  EXPECT_EQ(VideoPlayOnce(movie), 0);
  EXPECT_EQ(record.presents, 26);

  record = ScreenRecord{};
  // Characters already waiting and a button held at the start do not stop it: the movie plays in
  // full and the typed buffer ends empty.
  Engine().input->typedChars.Append('x');
  Engine().input->typedChars.Append('y');
  fake.mouse.buttons[0] = 0x80;
  mouseReads = 0;
  // The button is let go a while after the call.
  fake.beforeMouseRead = [](InputFake& f) {
    if (++mouseReads == 20) f.mouse.buttons[0] = 0;
  };
  EXPECT_EQ(VideoPlayOnce(movie), 0);
  fake.beforeMouseRead = nullptr;
  EXPECT_GE(mouseReads, 20);
  EXPECT_EQ(record.presents, 26);
  EXPECT_EQ(Engine().input->typedChars.count, 0);
}

TEST_F(VideoPlay, LoopingStartsItAgainAtItsEndUntilStopped) {
  // The 60th picture falls in the third round: 26 + 26 = 52 pictures finish two rounds, each
  // followed by a seek back and a new play.
  record.afterPresent = [](int presents) {
    if (presents == 60) Engine().input->typedChars.Append(' ');
  };
  EXPECT_EQ(VideoPlayLoop(Clip("movie.avi", 1000, 320, 240)), 0);
  EXPECT_EQ(record.presents, 60);
  // 26 pictures in each of the first two rounds.
  EXPECT_EQ(CountCalls("seek movie.avi"), 2);
  EXPECT_EQ(CountCalls("play movie.avi"), 3);
  EXPECT_EQ(CountCalls("close movie.avi"), 1);
}

TEST_F(VideoPlay, LoopingMusicKeepsItsTimeWhileAMovieShows) {
  MusicPlay(Clip("song.ogg", 200), 1);
  // Calls from starting the song are dropped, so the counts cover only what the movie did: two
  // seeks and two plays, with the song still playing after.
  TakeCalls();
  EXPECT_EQ(VideoPlayOnce(Clip("movie.avi", 1000, 320, 240)), 0);
  EXPECT_EQ(CountCalls("seek song.ogg"), 2);
  EXPECT_EQ(CountCalls("play song.ogg"), 2);
  EXPECT_TRUE(MusicIsPlaying());
}

}  // namespace
