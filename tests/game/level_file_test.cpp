/*
 * Tests loading, saving and clearing the level map and the level editor, all in a temporary folder
 * with a data subfolder and the recording commands installed. Each level is 1500 signed bytes, one
 * per visible cell of the 50 x 30 map, stored row by row. Tests that end the program, or that run
 * the editor (which never returns), run in a child process and check what it printed. The
 * failed-save test installs a fake file writer to make the disk fill up or the close fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/level_file.h"
#include "game/main_loop.h"
#include "platform/files/files_fake.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "tests/game/game_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace {

class LevelFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(TestTempDir());
    std::filesystem::create_directory("data");
    // UseRecorder resets the game globals, so it must run before DimGameArrays and before level is
    // set.
    rec = &UseRecorder();
    DimGameArrays();
    gGame.level = 1;
  }
  // Level 1 loads from and saves to this path.
  static void WriteLevel(const std::string& bytes) { WriteFileBytes("data/1.dat", bytes); }
  CommandRecorder* rec = nullptr;
};

TEST_F(LevelFile, SaveThenLoadGivesBackEveryCell) {
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) gGame.tileMap(x, y) = (x * 7 + y * 13) % 128;
  gGame.tileMap(60, 60) = 99;  // outside the visible map: neither written nor read
  GameSaveLevel();
  const std::string bytes = ReadFileBytes("data/1.dat");
  ASSERT_EQ(bytes.size(), 1500u);
  // Offset y * 50 + x: byte 103 is cell (3, 2), which holds (21 + 26) % 128 = 47.
  EXPECT_EQ(bytes[50 * 2 + 3], char((3 * 7 + 2 * 13) % 128));
  DimGameArrays();
  GameLoadLevel();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(gGame.tileMap(x, y), (x * 7 + y * 13) % 128) << x << "," << y;
  // DimGameArrays zeroed the cell, and loading writes only the 50 x 30 cells, so it stays 0.
  EXPECT_EQ(gGame.tileMap(60, 60), 0);
}

TEST_F(LevelFile, BytesAreSignedAndLaidOutRowByRow) {
  std::string bytes(1500, '\0');
  bytes[1499] = 8;
  // Byte 153 is cell (4, 3); 200 read as a signed byte is 200 - 256 = -56.
  bytes[50 * 3 + 4] = char(200);
  WriteLevel(bytes);
  GameLoadLevel();
  EXPECT_EQ(gGame.tileMap(49, 29), 8);
  EXPECT_EQ(gGame.tileMap(4, 3), -56);
}

TEST_F(LevelFile, LoadAddsAcidAndSpikesEveryTime) {
  std::string bytes(1500, '\0');
  // Tile 3 at cell (5, 10) becomes an acid at (5 * 16, 10 * 16) = (80, 160).
  bytes[50 * 10 + 5] = 3;
  // Tile 4 at cell (7, 20) becomes a spike at x 7 * 16 = 112 and y 20 * 16 - 16 = 304, one tile
  // above its cell.
  bytes[50 * 20 + 7] = 4;
  WriteLevel(bytes);
  GameLoadLevel();
  ASSERT_EQ(gGame.acids.size1, 1);
  EXPECT_EQ(gGame.acids(0).x, 80);
  EXPECT_EQ(gGame.acids(0).y, 160);
  ASSERT_EQ(gGame.spikes.size1, 1);
  EXPECT_EQ(gGame.spikes(0).x, 112);
  EXPECT_EQ(gGame.spikes(0).y, 304);
  // Loading again appends to the acid and spike lists without clearing them, so each count
  // doubles.
  GameLoadLevel();
  EXPECT_EQ(gGame.acids.size1, 2);
  EXPECT_EQ(gGame.spikes.size1, 2);
}

TEST_F(LevelFile, AMissingFileLeavesTheMapAsItIs) {
  gGame.tileMap(5, 5) = 8;
  // No data/7.dat exists, so the load finds no file and adds nothing.
  gGame.level = 7;
  GameLoadLevel();
  EXPECT_EQ(gGame.tileMap(5, 5), 8);
  EXPECT_EQ(gGame.acids.size1, 0);
}

TEST_F(LevelFile, AShortFileEndsTheProgramWithErrorThree) {
  // One byte short of 1500 makes the load end the program.
  WriteLevel(std::string(1499, '\1'));
  const ChildResult r = RunInChild([] {
    GameLoadLevel();
    std::printf("still running\n");
  });
  // Exit code 0 with the error printed: the program stops on its own rather than crashing.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("error: 3"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("still running"), std::string::npos);
}

TEST_F(LevelFile, SavingWithoutADataFolderReportsErrorThreeAndKeepsTheMap) {
  std::filesystem::remove_all("data");
  GameClearMap();
  gGame.tileMap(10, 10) = 8;
  const ChildResult r = RunInChild([] {
    GameSaveLevel();
    std::printf("kept %d\n", gGame.tileMap(10, 10));
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("error: 3"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("kept 8"), std::string::npos) << r.out;
}

// The disk fills up after 700 bytes of the save, or the file's close fails:
// the save reports error 3, the program goes on, and the old level is whole.
TEST_F(LevelFile, AFailedSaveKeepsTheOldLevel) {
  std::string old(1500, '\0');
  // A pattern that differs from the all-zero map GameClearMap leaves, so a partial or complete
  // overwrite would show.
  for (size_t i = 0; i < old.size(); ++i) old[i] = char(i % 7);
  struct Case {
    const char* what;
    int64_t spaceLeft;
    bool closeFails;
  } cases[] = {{"disk full after 700 bytes", 700, false}, {"close fails", INT64_MAX, true}};
  for (const Case& c : cases) {
    WriteLevel(old);
    GameClearMap();
    const ChildResult r = RunInChild([&] {
      FileWriteFake disk;
      disk.spaceLeft = c.spaceLeft;
      disk.closeFails = c.closeFails;
      FileWriteFakeInstall(&disk);
      GameSaveLevel();
      FileWriteFakeRemove();
      std::printf("still running, error %d\n", Engine().lastErrorCode);
    });
    // Exactly one error line, and the error code stays readable after the save returns.
    EXPECT_EQ(r.out, "error: 3\nstill running, error 3\n") << c.what;
    const std::string now = ReadFileBytes("data/1.dat");
    EXPECT_EQ(now.size(), old.size()) << c.what;
    EXPECT_TRUE(now == old) << c.what;
    int entries = 0;
    // Only regular files are counted, so any file the save leaves beside 1.dat raises the count.
    for (const auto& e : std::filesystem::directory_iterator("data")) entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1) << c.what << ": no temporary file is left";
  }
}

TEST_F(LevelFile, ClearingPutsWallsOnTheBorderOnly) {
  gGame.tileMap(60, 60) = 5;
  GameClearMap();
  int walls = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) walls += gGame.tileMap(x, y);
  // Walls are 1 and the inside is 0: 50 in each of the top and bottom rows plus 28 in each side
  // column without the corners gives 156.
  EXPECT_EQ(walls, 2 * 50 + 2 * 28);
  EXPECT_EQ(gGame.tileMap(0, 0), 1);
  EXPECT_EQ(gGame.tileMap(48, 28), 0);
  EXPECT_EQ(gGame.tileMap(60, 60), 5);
}

// The editor never returns: it runs in a child, which reports and ends after
// the scripted frames.
TEST_F(LevelFile, EditorChoosesPaintsPicksAndSaves) {
  const ChildResult r = RunInChild([&] {
    rec->script = [](int frame) {
      ScriptedFrame in;
      auto at = [&](int tx, int ty, int b1, int b2) {
        // Tile coordinates times 16 plus 1 put the mouse just inside that tile; row 0 holds the
        // editor's buttons.
        in.mouseX = tx * 16 + 1;
        in.mouseY = ty * 16 + 1;
        in.button1 = b1;
        in.button2 = b2;
      };
      if (frame == 1) at(3, 0, 1, 0);    // brush := 3 (acid)
      if (frame == 2) at(10, 10, 1, 0);  // paint
      if (frame == 3) at(0, 10, 1, 0);   // the border cannot be painted
      if (frame == 4) at(0, 5, 0, 1);    // pick the wall
      if (frame == 5) at(11, 11, 1, 0);  // paint a wall
      if (frame == 6) at(13, 0, 1, 0);   // save
      return in;
    };
    rec->onFrame = [](CommandRecorder& r) {
      // Printed in frame 0, before any input, to check the toolbar drawing: the count of sprite
      // 100 frames and the call at index 171.
      if (r.frame == 0) std::printf("buttons %d text %s\n", r.Count("frame 100"), r.calls[156 + 15].c_str());
      if (r.frame < 6) return;
      std::printf("painted %d %d border %d\n", gGame.tileMap(10, 10), gGame.tileMap(11, 11), gGame.tileMap(0, 10));
      std::fflush(stdout);
      // The editor loop never returns, so the child ends here once frame 6 (the save) has been
      // shown.
      std::_Exit(0);
    };
    GameRunLevelEditor();
  });
  EXPECT_NE(r.out.find("buttons 172 text text 0 10 10 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("painted 3 1 border 1"), std::string::npos) << r.out;
  const std::string saved = ReadFileBytes("data/1.dat");
  ASSERT_EQ(saved.size(), 1500u);
  // Offsets 510 and 561 are cells (10, 10) and (11, 11).
  EXPECT_EQ(saved[50 * 10 + 10], 3);
  EXPECT_EQ(saved[50 * 11 + 11], 1);
}

TEST_F(LevelFile, EditorPlayButtonRunsTheGameAndTheButtonsReactAgainAfterIt) {
  const ChildResult r = RunInChild([&] {
    rec->script = [](int frame) {
      ScriptedFrame in;
      if (frame == 1) {
        in.mouseX = 11 * 16 + 1;  // play
        in.button1 = 1;
      }
      // Escape in frame 3 leaves the game loop and returns to the editor.
      if (frame == 3) in.escape = true;  // inside the game loop
      if (frame == 60) {
        in.mouseX = 13 * 16 + 1;  // save, after the cooldown of 50 ran out
        in.button1 = 1;
      }
      return in;
    };
    rec->onFrame = [](CommandRecorder& r) {
      if (r.frame < 60) return;
      std::printf("walkers %d cooldown %d\n", gGame.walkers.size1, gGame.placeCooldown);
      std::fflush(stdout);
      std::_Exit(0);
    };
    GameRunLevelEditor();
  });
  // One walker remains from the played game, and the cooldown has dropped from 50 to 0 by frame
  // 60.
  EXPECT_NE(r.out.find("walkers 1 cooldown 0"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFileBytes("data/1.dat").size(), 1500u);
}

}  // namespace
