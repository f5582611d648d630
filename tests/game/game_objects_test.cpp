/*
 * Checks the game's animated objects against the recording command sink. Each test adds spikes,
 * acid, dust, countdowns, circles or walkers to the global game state, then runs their update or
 * draw functions a counted number of times. It then compares both the object lists and the
 * recorded draw commands. SetUp installs the recorder and sizes the tile map (100 x 100) and block
 * arrays (5) that the game code indexes, so every test starts with them in place.
 */
#include <gtest/gtest.h>

#include "game/game_objects.h"
#include "game/walker.h"
#include "tests/game/game_fixture.h"

namespace {

class GameObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    rec = &UseRecorder();
    DimGameArrays();
  }
  CommandRecorder* rec = nullptr;
};

// The spike holds frame 0 for five updates, reaches 4 on the 24th and falls back to 0 on the 48th.
TEST_F(GameObjects, SpikeRisesToFourInTwentyFourFramesAndBackInFortyEight) {
  GameAddSpike(32, 48);
  std::vector<int> frames;
  for (int i = 0; i < 48; ++i) {
    rec->calls.clear();
    GameUpdateSpikes();
    frames.push_back(int(gGame.spikes(0).frame));
    if (i == 0) {
      // Shaft twice (2 pixels apart), then the tips.
      EXPECT_EQ(rec->calls, (std::vector<std::string>{"frame 400 5 32 46", "frame 400 5 32 48", "frame 400 0 32 48"}));
    }
  }
  EXPECT_EQ(frames[23], 4);
  EXPECT_EQ(frames[22], 3);
  EXPECT_EQ(frames[47], 0);
  EXPECT_EQ(frames[46], 1);
  EXPECT_EQ(frames[4], 0);
  EXPECT_EQ(frames[5], 1);
}

// 133 updates cover two full 66-frame periods plus one; the drawn quad spans 16 x 16 pixels from
// the acid's position, with texture rows from the offset to the offset plus 16.
TEST_F(GameObjects, AcidOffsetCyclesThroughThirtyThreePositionsIn66Frames) {
  GameAddAcid(16, 32);
  std::vector<int> offsets;
  for (int i = 0; i < 133; ++i) {
    GameAdvanceAcid();
    offsets.push_back(gGame.acidOffset);
  }
  int maxOffset = 0;
  for (int v : offsets) maxOffset = std::max(maxOffset, v);
  EXPECT_EQ(maxOffset, 32);
  // The same sequence repeats every 66 frames.
  for (int i = 0; i + 66 < 133; ++i) EXPECT_EQ(offsets[i], offsets[i + 66]) << i;
  rec->calls.clear();
  GameDrawAcid();
  const int v = gGame.acidOffset;
  EXPECT_EQ(rec->calls, (std::vector<std::string>{
                            "polystart 200 0",
                            "vertex 32 32 16 " + std::to_string(v) + " 16777215",
                            "vertex 16 32 0 " + std::to_string(v) + " 16777215",
                            "vertex 16 48 0 " + std::to_string(v + 16) + " 16777215",
                            "vertex 32 48 16 " + std::to_string(v + 16) + " 16777215",
                            "polydraw",
                        }));
}

TEST_F(GameObjects, DustIsDrawnEighteenTimesAndGoneInItsNineteenthUpdate) {
  GameAddDust(10, 20);
  int drawn = 0;
  std::vector<int> frames;
  for (int i = 0; i < 19; ++i) {
    rec->calls.clear();
    GameUpdateDust();
    if (rec->Count("frame 300") == 1) {
      ++drawn;
      // The frame command is the second call recorded, and "frame 300 " is ten characters, so
      // index 10 is its one-digit frame number.
      frames.push_back(std::stoi(rec->calls[1].substr(10, 1)));
      EXPECT_EQ(rec->calls.back(), "alpha -1");
    }
  }
  EXPECT_EQ(drawn, 18);
  EXPECT_EQ(gGame.dusts.size1, 0);
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
}

TEST_F(GameObjects, CountdownOverABoxedInWalkerEndsEveryWalkerAfter130Updates) {
  GameAddWalker(32, 416);
  GameAddWalker(64, 416);
  GameAddCountdown(37, 396);
  // Two walkers and stuckFrames of 40 keep the countdown running; the 130th update removes both
  // walkers and the countdown and leaves a single circle at quarter scale.
  gGame.stuckFrames = 40;
  for (int i = 0; i < 129; ++i) {
    GameUpdateCountdowns();
    ASSERT_EQ(gGame.walkers.size1, 2) << i;
  }
  GameUpdateCountdowns();
  EXPECT_EQ(gGame.walkers.size1, 0);
  EXPECT_EQ(gGame.counters.size1, 0);
  ASSERT_EQ(gGame.circles.size1, 1);
  EXPECT_EQ(gGame.circles(0).x, 25);
  EXPECT_EQ(gGame.circles(0).y, 404);
  EXPECT_EQ(gGame.circles(0).scale, 0.25);
}

TEST_F(GameObjects, CountdownOfAFreedWalkerGoesWithoutRemovingWalkers) {
  GameAddWalker(32, 416);
  GameAddCountdown(37, 396);
  gGame.stuckFrames = 40;
  GameUpdateCountdowns();
  EXPECT_EQ(rec->Count("frame 500 0 37 396"), 1);
  // Once stuckFrames is 0 the countdown is removed and the walker stays.
  gGame.stuckFrames = 0;
  GameUpdateCountdowns();
  EXPECT_EQ(gGame.counters.size1, 0);
  EXPECT_EQ(gGame.walkers.size1, 1);
}

// For 24 updates the circle is drawn once each, with smoothing turned off first; the 25th removes
// it and adds a walker at (32, 416), not at the circle's position.
TEST_F(GameObjects, CircleGrowsShrinksAndBringsAWalkerAtTheStartPoint) {
  GameAddCircle(200, 100);
  std::vector<double> scales;
  for (int i = 0; i < 24; ++i) {
    rec->calls.clear();
    GameUpdateCircles();
    ASSERT_EQ(rec->Count("zoomed 20 200 100"), 1) << i;
    EXPECT_EQ(rec->calls[0], "smoothing 0");
    scales.push_back(gGame.circles(0).scale);
    EXPECT_EQ(gGame.walkers.size1, 0);
  }
  EXPECT_EQ(scales.front(), 0.5);
  EXPECT_EQ(scales[11], 3.25);
  EXPECT_EQ(scales.back(), 0.25);
  GameUpdateCircles();
  EXPECT_EQ(gGame.circles.size1, 0);
  ASSERT_EQ(gGame.walkers.size1, 1);
  EXPECT_EQ(gGame.walkers(0).x, 32);
  EXPECT_EQ(gGame.walkers(0).y, 416);
}

TEST_F(GameObjects, DeletionProcessesTheNextObjectAtTheSameIndex) {
  GameAddDust(0, 0);
  GameAddDust(50, 0);
  gGame.dusts(0).frame = 3;
  gGame.dusts(0).alpha = -0.05;  // goes this update
  rec->calls.clear();
  GameUpdateDust();
  ASSERT_EQ(gGame.dusts.size1, 1);
  EXPECT_EQ(gGame.dusts(0).x, 50);
  EXPECT_EQ(rec->Count("frame 300 0 50 0"), 1);
}

}  // namespace
