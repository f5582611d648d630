#include <gtest/gtest.h>

#include "game/game_objects.h"
#include "game/walker.h"
#include "values/arrays/array_ops.h"
#include "tests/game/game_fixture.h"

namespace {

class Walker : public ::testing::Test {
 protected:
  void SetUp() override {
    rec = &UseRecorder();
    DimGameArrays();
  }
  // A walker at (x, y) already past its start wait, walking in dir.
  Ttarvu& Started(int x, int y, int dir) {
    GameAddWalker(x, y);
    Ttarvu& w = gGame.walkers(gGame.walkers.size1 - 1);
    w.dir = dir;
    w.speed = 1;
    w.startCounter = 31;
    return w;
  }
  struct Pos {
    int x, y;
  };
  std::vector<Pos> Run(int frames, int index = 0) {
    std::vector<Pos> path;
    for (int i = 0; i < frames; ++i) {
      rec->calls.clear();
      GameUpdateWalkers();
      path.push_back({gGame.walkers(index).x, gGame.walkers(index).y});
    }
    return path;
  }
  CommandRecorder* rec = nullptr;
};

TEST_F(Walker, WaitsTwentyNineFramesThenWalksRight) {
  LayMap({"", "", "", "", "##########"});
  GameAddWalker(32, 48);
  const auto path = Run(29);
  for (const Pos& p : path) EXPECT_EQ(p.x, 32);
  EXPECT_EQ(gGame.stuckFrames, 29);
  EXPECT_EQ(gGame.walkers(0).dir, 2);
  Run(1);
  EXPECT_EQ(gGame.stuckFrames, 0);
  EXPECT_EQ(gGame.walkers(0).x, 34);
  EXPECT_EQ(gGame.walkers(0).dir, 0);
  // Drawn 2 pixels higher, with the position text.
  EXPECT_EQ(rec->calls[0], "frame 10 0 34 46");
  EXPECT_EQ(rec->calls[1], "text 34  48 40 40 0");
}

TEST_F(Walker, ClimbsASingleStepInEightFramesThenWalksOn) {
  LayMap({"", "", "", "....#.....", "##########"});
  Started(48, 48, 0);
  const auto path = Run(8);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(path[i].y, 46 - 2 * i) << i;
    EXPECT_EQ(path[i].x, 48) << i;
  }
  EXPECT_EQ(path[7].y, 32);
  EXPECT_GT(path[7].x, 48);
  EXPECT_EQ(gGame.handsShown, 0);
  const auto on = Run(10);
  for (const Pos& p : on) EXPECT_EQ(p.y, 32);
  EXPECT_GT(on.back().x, path[7].x + 15);
}

TEST_F(Walker, ShowsHandsWhileClimbing) {
  LayMap({"", "", "", "....#.....", "##########"});
  Started(48, 48, 0);
  Run(1);
  EXPECT_EQ(gGame.handsShown, 1);
  EXPECT_EQ(gGame.handsX, 48);
  EXPECT_EQ(gGame.handsY, 48);
  EXPECT_EQ(gGame.handsDir, 0);
}

TEST_F(Walker, AnAcidStepIsNotClimbedTheWalkerTurns) {
  LayMap({"", "", "", "....a.....", "##########"});
  Started(48, 48, 0);
  Run(1);
  EXPECT_EQ(gGame.walkers(0).dir, 1);
  EXPECT_EQ(gGame.walkers(0).x, 46);
  EXPECT_EQ(gGame.handsShown, 0);
}

TEST_F(Walker, BoxedInOnBothSidesGetsOneCountdown) {
  LayMap({"", "", ".#.#", ".#.#", "####"});
  GameAddWalker(32, 48);
  Run(30);
  EXPECT_EQ(gGame.walkers(0).dir, 2);
  EXPECT_EQ(gGame.counters.size1, 0);
  Run(1);
  ASSERT_EQ(gGame.counters.size1, 1);
  EXPECT_EQ(gGame.counters(0).x, 37);
  EXPECT_EQ(gGame.counters(0).y, 28);
  Run(20);
  EXPECT_EQ(gGame.counters.size1, 1);
  EXPECT_EQ(gGame.walkers(0).x, 32);
}

TEST_F(Walker, PadToTheRightThrowsTheWalkerLeftInAHighJump) {
  LayMap({"", "", "", "", "", "", ".....7", "##########"});
  Started(64, 96, 0);
  const auto path = Run(17);
  int top = 96;
  for (const Pos& p : path) top = std::min(top, p.y);
  EXPECT_EQ(top, 60);
  EXPECT_EQ(path[7].y, 60);
  EXPECT_EQ(path[16].y, 96);
  EXPECT_EQ(path[16].x, 30);
  EXPECT_EQ(gGame.walkers(0).dir, 1);
  EXPECT_EQ(gGame.walkers(0).jumping, 0.0);
  EXPECT_EQ(gGame.walkers(0).falling, 0);
}

TEST_F(Walker, PadToTheLeftThrowsTheWalkerRight) {
  LayMap({"", "", "", "", "", "", "..6", "##########"});
  Started(48, 96, 1);
  const auto path = Run(17);
  EXPECT_EQ(path[7].y, 60);
  EXPECT_EQ(path[16].y, 96);
  EXPECT_EQ(path[16].x, 82);
}

TEST_F(Walker, SpeedBlocksMakeItRunLeaveDustAndLeapAtTheEdge) {
  LayMap({"", "", "", "", "##ssss###.....", "", "", "##############"});
  Started(32, 48, 0);
  Run(1);
  EXPECT_EQ(gGame.walkers(0).speed, 2);
  EXPECT_EQ(gGame.walkers(0).x, 36);
  Run(5);
  EXPECT_EQ(gGame.walkers(0).x, 56);
  EXPECT_EQ(gGame.dusts.size1, 2);
  EXPECT_EQ(gGame.dusts(0).x, 44 - 8);
  // Ordinary floor after the speed blocks: still running.
  while (gGame.walkers(0).x < 144) Run(1);
  EXPECT_EQ(gGame.walkers(0).speed, 2);
  EXPECT_EQ(gGame.walkers(0).x, 144);
  // The edge: a leap of 9 frames back to the start height, then speed 1.
  const auto leap = Run(9);
  EXPECT_EQ(gGame.walkers(0).jumping, 0.0);
  int top = 48;
  for (const Pos& p : leap) top = std::min(top, p.y);
  EXPECT_EQ(top, 38);
  // Back at the start height with open tile below: the fall starts at once.
  EXPECT_EQ(leap[7].y, 44);
  EXPECT_EQ(leap[8].y, 52);
  EXPECT_EQ(gGame.walkers(0).speed, 1);
  EXPECT_EQ(gGame.walkers(0).falling, 1);
}

TEST_F(Walker, FallsFourPixelsAFrameAndLandsOnStandableTiles) {
  LayMap({"", "", "", "", "", "", "", "", "##a#######", "", "##########"});
  Started(32, 48, 0);
  const auto path = Run(8);
  EXPECT_EQ(path[0].y, 52);
  EXPECT_EQ(path[0].x, 32);
  EXPECT_EQ(path[7].y, 80);
  Run(17);
  // Fell through the acid tile onto the floor below it, then walked on.
  EXPECT_EQ(gGame.walkers(0).falling, 0);
  EXPECT_EQ(gGame.walkers(0).y, 144);
}

TEST_F(Walker, AFallAfterAPadJumpLandsAndWalksOn) {
  LayMap({"", "", "", "", "", "", "", "##########"});
  Ttarvu& w = Started(64, 80, 0);
  w.padTile = 6;  // left over from a pad jump that ended in the air
  w.falling = 1;
  w.walking = 0;
  Run(4);
  EXPECT_EQ(gGame.walkers(0).y, 96);
  Run(3);
  EXPECT_EQ(gGame.walkers(0).falling, 0);
  EXPECT_EQ(gGame.walkers(0).walking, 1);
  EXPECT_GT(gGame.walkers(0).x, 64);
}

TEST_F(Walker, AWalkerLeavingTheArrayIsReplacedAtTheStartPoint) {
  // An empty map: the walker falls below the visible rows, through the tile
  // map's rows 30 to 99, until its read below would pass row 99.
  GameAddWalker(32, 416);
  Run(292);
  ASSERT_EQ(gGame.walkers.size1, 1);
  EXPECT_EQ(gGame.walkers(0).y, 98 * 16 + 16);
  Run(1);
  ASSERT_EQ(gGame.walkers.size1, 1);
  EXPECT_EQ(gGame.walkers(0).y, 420);
  EXPECT_EQ(gGame.walkers(0).startCounter, 1);
}

// A level without border walls: the edge columns are walked like any other,
// and a read at column -1 reads column 99 of the tile map.
TEST_F(Walker, EdgeColumnsAreWalkedAndColumnMinusOneReadsColumn99) {
  struct Case {
    const char* what;
    int x, dir;
    bool wallAt99;
    int frames, endX, endDir;
  } cases[] = {
      {"into column 0", 16, 1, false, 8, 0, 1},
      {"on past column 0", 16, 1, false, 16, -16, 1},
      {"into column 49", 768, 0, false, 8, 784, 0},
      {"on past column 49", 768, 0, false, 16, 800, 0},
      {"turned by column 99", 16, 1, true, 9, 2, 0},
  };
  for (const Case& c : cases) {
    ArrayDim(gGame.walkers, 0);
    DimGameArrays();
    LayMap({"", "", "", "", std::string(50, '#')});
    if (c.wallAt99) gGame.tileMap(99, 3) = gGame.tileMap(99, 2) = 1;  // too high to climb
    Started(c.x, 48, c.dir);
    Run(c.frames);
    ASSERT_EQ(gGame.walkers.size1, 1) << c.what;
    EXPECT_EQ(gGame.walkers(0).x, c.endX) << c.what;
    EXPECT_EQ(gGame.walkers(0).y, 48) << c.what;
    EXPECT_EQ(gGame.walkers(0).dir, c.endDir) << c.what;
    EXPECT_EQ(gGame.walkers(0).startCounter, 31 + c.frames) << c.what;  // never replaced
  }
}

TEST_F(Walker, ASecondWalkerEndsTheSharedClimbOfTheFirst) {
  LayMap({"", "", "", "....#.....", "##########"});
  Started(48, 48, 0);
  Started(128, 48, 0);
  Run(1);
  EXPECT_EQ(gGame.handsShown, 0);
  EXPECT_EQ(gGame.walkers(0).climbTimer, 7);
  EXPECT_EQ(gGame.walkers(0).y, 46);
  Run(1);
  EXPECT_EQ(gGame.walkers(0).climbTimer, 7);
  EXPECT_EQ(gGame.walkers(0).y, 46);
}

}  // namespace
