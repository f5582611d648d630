#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_objects.h"
#include "game/level_file.h"
#include "game/walker.h"
#include "tests/game/game_fixture.h"

namespace {

// The shipped first level: the walker goes from one pad to the other and
// back without ever standing still or being boxed in.
TEST(LevelOne, TheWalkerTravelsBetweenThePadsAndNeverStops) {
  std::filesystem::current_path(std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "Media");
  UseRecorder();
  DimGameArrays();
  gGame.level = 1;
  GameAddWalker(32, 416);
  GameLoadLevel();
  ASSERT_EQ(gGame.acids.size1, 3);
  ASSERT_EQ(gGame.spikes.size1, 2);
  int minX = 10000, maxX = 0, still = 0, longestStill = 0, lastX = 32, lastY = 416;
  for (int i = 0; i < 3000; ++i) {
    GameUpdateSpikes();
    GameUpdateDust();
    GameUpdateWalkers();
    GameUpdateCountdowns();
    GameUpdateCircles();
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

}  // namespace
