#include <gtest/gtest.h>
#include <unistd.h>

#include "game/game_frame.h"
#include "game/game_objects.h"
#include "game/level_file.h"
#include "game/walker.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_files.h"

namespace {

// The shipped first level: the walker goes from one pad to the other and
// back without ever standing still or being boxed in.
TEST(LevelOne, TheWalkerTravelsBetweenThePadsAndNeverStops) {
  ASSERT_EQ(chdir(RepositoryMediaFolder().c_str()), 0);
  UseQuietRecorder();
  DimGameArrays();
  gGame.level = 1;
  GameAddWalker(32, 416);
  GameLoadLevel();
  ASSERT_EQ(gGame.acids.size1, 3);
  ASSERT_EQ(gGame.spikes.size1, 2);
  int minX = 10000, maxX = 0, still = 0, longestStill = 0, lastX = 32, lastY = 416;
  for (int i = 0; i < 3000; ++i) {
    GameFrameWorld();
    ASSERT_EQ(gGame.walkers.size1, 1) << i;
    const Ttarvu& w = gGame.walkers(0);
    if (i > 30) {
      still = (w.x == lastX && w.y == lastY) ? still + 1 : 0;
      longestStill = std::max(longestStill, still);
      minX = std::min(minX, w.x);
      maxX = std::max(maxX, w.x);
    }
    lastX = w.x;
    lastY = w.y;
  }
  EXPECT_LT(longestStill, 5);
  EXPECT_LT(minX, 96);
  EXPECT_GT(maxX, 680);
  EXPECT_EQ(gGame.counters.size1, 0);
}

// The second level starts the walker boxed in: a countdown, then a circle,
// then a new walker, boxed in again.
TEST(LevelTwo, TheWalkerStartsBoxedInAndComesBackAfterTheCountdown) {
  ASSERT_EQ(chdir(RepositoryMediaFolder().c_str()), 0);
  UseQuietRecorder();
  DimGameArrays();
  gGame.level = 2;
  GameAddWalker(32, 416);
  GameLoadLevel();
  int firstCountdown = -1, firstCircle = -1, comeBack = -1;
  for (int i = 0; i < 250 && comeBack < 0; ++i) {
    GameFrameWorld();
    if (firstCountdown < 0 && gGame.counters.size1 == 1) firstCountdown = i;
    if (firstCircle < 0 && gGame.circles.size1 == 1) firstCircle = i;
    if (firstCircle >= 0 && gGame.walkers.size1 == 1) comeBack = i;
  }
  EXPECT_EQ(firstCountdown, 30);
  EXPECT_EQ(firstCircle, 30 + 129);  // the countdown's first update is in the frame that made it
  EXPECT_EQ(comeBack, 30 + 129 + 24);
  ASSERT_EQ(gGame.walkers.size1, 1);
  EXPECT_EQ(gGame.walkers(0).x, 32);
  EXPECT_EQ(gGame.walkers(0).dir, 2);
}

}  // namespace
