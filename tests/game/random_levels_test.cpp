#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "game/game_frame.h"
#include "game/game_objects.h"
#include "game/level_file.h"
#include "game/walker.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_files.h"

namespace {

// Any 1500 bytes are a level: random ones load, and the walkers on them move,
// fall, get boxed in and come back without a read outside the tile map.
TEST(RandomLevels, LoadAndPlayWithoutLeavingTheMap) {
  std::filesystem::current_path(TestTempDir());
  std::filesystem::create_directory("data");
  std::mt19937 random(12345);
  for (int round = 0; round < 30; ++round) {
    std::string bytes(1500, '\0');
    const int density = round % 4;  // from mostly empty to mostly solid
    for (char& b : bytes) {
      const unsigned r = random();
      b = (r % 8) < unsigned(density * 2) ? char(r >> 8) : 0;
    }
    WriteFileBytes("data/1.dat", bytes);
    UseQuietRecorder();
    DimGameArrays();
    gGame.level = 1;
    GameAddWalker(32, 416);
    GameLoadLevel();
    for (int frame = 0; frame < 400; ++frame) {
      GameFrameWorld();
      ASSERT_LE(gGame.walkers.size1, 1);
      for (int i = 0; i < gGame.walkers.size1; ++i) {
        ASSERT_GE(gGame.walkers(i).y / 16, 0);
        ASSERT_LT(gGame.walkers(i).y / 16, 100);
        ASSERT_GE(gGame.walkers(i).x / 16, -100);
        ASSERT_LT(gGame.walkers(i).x / 16, 100);
      }
    }
  }
}

}  // namespace
