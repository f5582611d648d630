/*
 * Tests the main game loop through the recording commands: a script gives each frame's mouse and
 * keys, and Escape held in a chosen frame ends the loop, which returns 0. The tests check block
 * placement (at most three, the oldest removed), the placement cooldown, screenshots while Space
 * is held, and the order in which a frame is drawn. Callbacks in onFrame look at each shown
 * frame's calls or state before the recorder clears them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/main_loop.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_files.h"

namespace {

class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(TestTempDir());
    rec = &UseRecorder();
    DimGameArrays();
  }
  // Runs the loop with this input until Escape is held in frame escapeAt.
  void RunUntil(int escapeAt, std::function<ScriptedFrame(int)> input) {
    rec->script = [=](int frame) {
      ScriptedFrame in = input(frame);
      // Escape is forced only in escapeAt, overriding whatever the input set.
      in.escape = frame == escapeAt;
      return in;
    };
    EXPECT_EQ(GameRunMainLoop(), 0);
    // Frames 0 to escapeAt are all shown, so the escape frame is drawn before the loop returns.
    EXPECT_EQ(rec->frame, escapeAt + 1);
  }
  int BlocksOnMap() {
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 50; ++x) n += gGame.tileMap(x, y) == 8 || gGame.tileMap(x, y) == 2;
    return n;
  }
  CommandRecorder* rec = nullptr;
};

ScriptedFrame ClickAt(int tx, int ty, int b1, int b2) {
  ScriptedFrame in;
  // Plus 3 keeps the pointer inside tile (tx, ty).
  in.mouseX = tx * 16 + 3;
  in.mouseY = ty * 16 + 3;
  in.button1 = b1;
  in.button2 = b2;
  return in;
}

TEST_F(MainLoop, OnlyTheThreeNewestBlocksStay) {
  RunUntil(80, [](int frame) {
    if (frame == 25) return ClickAt(10, 5, 1, 0);
    if (frame == 40) return ClickAt(11, 5, 1, 0);
    if (frame == 55) return ClickAt(12, 5, 0, 1);
    if (frame == 70) return ClickAt(13, 5, 1, 0);
    return ScriptedFrame{};
  });
  // The fourth block removed the oldest, at column 10, and blockX keeps the rest oldest first.
  EXPECT_EQ(gGame.tileMap(10, 5), 0);
  EXPECT_EQ(gGame.tileMap(11, 5), 8);
  EXPECT_EQ(gGame.tileMap(12, 5), 2);
  EXPECT_EQ(gGame.tileMap(13, 5), 8);
  EXPECT_EQ(BlocksOnMap(), 3);
  EXPECT_EQ(gGame.blockX(0), 11);
  EXPECT_EQ(gGame.blockX(2), 13);
}

TEST_F(MainLoop, BothButtonsHeldPlaceOneBlockEveryTenFramesFromTheTwentieth) {
  std::vector<int> placedAt;
  int before = 0;
  rec->onFrame = [&](CommandRecorder& r) {
    const int now = BlocksOnMap();
    if (now > before || (now == 3 && before == 3 && r.frame == 50)) placedAt.push_back(r.frame);
    before = now;
  };
  // The pointer moves one tile right each frame (column 2 + frame), so each placement lands in a
  // new column: 22, 32, 42.
  RunUntil(45, [](int frame) { return ClickAt(2 + frame, 5, 1, 1); });
  EXPECT_EQ(placedAt, (std::vector<int>{20, 30, 40}));
  // With both buttons held, button 1's value 8 is placed.
  EXPECT_EQ(gGame.tileMap(22, 5), 8);
  EXPECT_EQ(gGame.tileMap(32, 5), 8);
  EXPECT_EQ(gGame.tileMap(42, 5), 8);
}

TEST_F(MainLoop, ClickingAFilledTilePlacesNothingAndStartsNoCooldown) {
  gGame.tileMap(10, 5) = 1;
  int cooldownAfter = -1;
  rec->onFrame = [&](CommandRecorder& r) {
    if (r.frame == 25) cooldownAfter = gGame.placeCooldown;
  };
  RunUntil(30, [](int frame) { return frame == 25 ? ClickAt(10, 5, 1, 0) : ScriptedFrame{}; });
  EXPECT_EQ(gGame.tileMap(10, 5), 1);
  // A refused click leaves the cooldown at 0.
  EXPECT_EQ(cooldownAfter, 0);
  EXPECT_EQ(BlocksOnMap(), 0);
}

TEST_F(MainLoop, SpaceHeldSavesEveryTenFrames) {
  RunUntil(30, [](int) {
    ScriptedFrame in;
    in.space = true;
    return in;
  });
  // From the 20th frame on, every 10 frames.
  EXPECT_EQ(rec->screenshots, (std::vector<std::string>{"19 screenie.png", "29 screenie.png"}));
}

TEST_F(MainLoop, AFrameThatPlacedABlockTakesNoScreenshot) {
  RunUntil(45, [](int frame) {
    ScriptedFrame in = frame == 25 ? ClickAt(10, 5, 1, 0) : ScriptedFrame{};
    in.space = frame >= 25;
    return in;
  });
  // The block placed in frame 25 delays the first shot to frame 34, then one every 10 frames.
  EXPECT_EQ(rec->screenshots, (std::vector<std::string>{"34 screenie.png", "44 screenie.png"}));
  EXPECT_EQ(gGame.tileMap(10, 5), 8);
}

TEST_F(MainLoop, EscapeFinishesAndShowsItsFrameThenLeavesTheCooldownAtFifty) {
  std::vector<std::string> lastCalls;
  rec->onFrame = [&](CommandRecorder& r) { lastCalls = r.calls; };
  RunUntil(3, [](int) { return ClickAt(7, 9, 0, 0); });
  EXPECT_EQ(gGame.placeCooldown, 50);
  ASSERT_FALSE(lastCalls.empty());
  // The pointer at (115, 147) is tile (7, 9); the cursor frame 15 is drawn at that tile's corner,
  // (112, 144).
  EXPECT_EQ(lastCalls.back(), "frame 100 15 112 144");  // the cursor is drawn last
  EXPECT_EQ(gGame.walkers.size1, 1);
}

TEST_F(MainLoop, FrameDrawsOutlinesBeforeTilesAndHandsAfterThem) {
  gGame.tileMap(3, 4) = 1;
  gGame.handsShown = 1;
  gGame.handsDir = 1;
  gGame.handsX = 100;
  gGame.handsY = 200;
  std::vector<std::string> calls;
  rec->onFrame = [&](CommandRecorder& r) {
    if (r.frame == 0) calls = r.calls;
  };
  RunUntil(0, [](int) { return ScriptedFrame{}; });
  ASSERT_GE(calls.size(), 4u);
  // An outline goes 2 pixels up and left of its tile: (3 * 16 - 2, 4 * 16 - 2) = (46, 62).
  EXPECT_EQ(calls[0], "sprite 110 46 62");
  auto at = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
  EXPECT_LT(at("frame 100 1 48 64"), at("sprite 15 98 196"));
  const auto walker = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("frame 10 ", 0) == 0; }) - calls.begin();
  EXPECT_LT(at("sprite 110 46 62"), walker);
  EXPECT_LT(walker, at("frame 100 1 48 64"));
  // Empty cells draw nothing: the one wall and the cursor are all of sprite 100.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("frame 100 ", 0) == 0; }), 2);
}

TEST_F(MainLoop, ABlockAtTheScreenEdgeIsInvisibleButCounts) {
  RunUntil(25, [](int frame) {
    ScriptedFrame in;
    if (frame == 21) {
      in.mouseX = 800;
      in.mouseY = 480;
      in.button1 = 1;
    }
    return in;
  });
  // Pointer (800, 480) is tile (50, 30), one past the 50 x 30 view; it is still stored and listed.
  EXPECT_EQ(gGame.tileMap(50, 30), 8);
  EXPECT_EQ(gGame.blockX(0), 50);
}

}  // namespace
