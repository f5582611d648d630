// Drawing the tile map: the outlines that no pixel of the finished frame
// would show are left out, and the tile strip really is opaque where the game
// counts on it.
#include <gtest/gtest.h>

#include <string>

#include "game/map_drawing.h"
#include "graphics2d/images/image_readers.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_files.h"

namespace {

class MapDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    rec = &UseRecorder();
    DimGameArrays();
  }
  CommandRecorder* rec = nullptr;
};

TEST_F(MapDrawing, AnOutlineIsHiddenOnlyWhenOpaqueTilesSurroundIt) {
  struct Case {
    const char* name;
    int x, y;
    int changeX, changeY, changeTo;  // one cell of the 3 x 3 wall block set to another value
    bool hidden;
  } cases[] = {
      {"inside a wall block", 11, 11, 0, 0, 1, true},
      {"on the block's edge", 10, 11, 0, 0, 1, false},
      {"a side neighbour empty", 11, 11, 12, 11, 0, false},
      {"a corner neighbour empty", 11, 11, 12, 12, 0, false},
      {"a neighbour with the hollow cursor frame", 11, 11, 10, 10, 15, false},
      {"a neighbour of a negative tile", 11, 11, 11, 10, -56, false},
      {"a neighbour of acid (opaque)", 11, 11, 11, 12, 3, true},
  };
  for (const Case& c : cases) {
    for (int y = 10; y <= 12; ++y)
      for (int x = 10; x <= 12; ++x) gGame.tileMap(x, y) = 1;
    if (c.changeX != 0) gGame.tileMap(c.changeX, c.changeY) = c.changeTo;
    EXPECT_EQ(OutlineHidden(c.x, c.y), c.hidden) << c.name;
    for (int y = 10; y <= 12; ++y)
      for (int x = 10; x <= 12; ++x) gGame.tileMap(x, y) = 0;
  }
}

TEST_F(MapDrawing, BeyondTheMapIsOutsideTheView) {
  // The corner cell's outline reaches past the map only where nothing is drawn.
  LayMap({"##", "##"});
  EXPECT_TRUE(OutlineHidden(0, 0));
  EXPECT_FALSE(OutlineHidden(1, 1));
  gGame.tileMap(49, 29) = gGame.tileMap(48, 29) = gGame.tileMap(49, 28) = gGame.tileMap(48, 28) = 1;
  EXPECT_TRUE(OutlineHidden(49, 29));
  // Cells beyond the visible 50 x 30 hold values too; they are never drawn.
  gGame.tileMap(50, 15) = 0;
  gGame.tileMap(49, 15) = gGame.tileMap(48, 15) = 1;
  gGame.tileMap(49, 14) = gGame.tileMap(48, 14) = gGame.tileMap(49, 16) = gGame.tileMap(48, 16) = 1;
  EXPECT_TRUE(OutlineHidden(49, 15));
}

TEST_F(MapDrawing, ABlockOfWallsDrawsEveryTileAndOnlyTheVisibleOutlines) {
  LayMap({"", "", "", ".###", ".###", ".###"});
  DrawOutlines();
  DrawTiles();
  EXPECT_EQ(rec->Count("sprite 110 "), 8);
  EXPECT_EQ(rec->Count("sprite 110 30 62"), 0);  // the middle cell (2, 4)
  EXPECT_EQ(rec->Count("sprite 110 14 46"), 1);  // the corner cell (1, 3)
  EXPECT_EQ(rec->Count("frame 100 1 "), 9);
}

TEST(TileStrip, FramesAreOpaqueExactlyWhereTheGameCountsOnIt) {
  const std::string strip = RepositoryMediaFolder() + "/tiles.bmp";
  ImageBuffer image;
  ASSERT_TRUE(ImageReadBmp(image, strip.c_str(), 0x8000FF));
  ASSERT_EQ(image.width, 256);
  ASSERT_EQ(image.height, 16);
  for (int frame = 0; frame < 16; ++frame) {
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) opaque += image.Pixel(frame * 16 + x, y)[3] == 255;
    if (TileIsOpaque(frame)) {
      EXPECT_EQ(opaque, 256) << "frame " << frame;
    }
    if (frame == 0) {
      EXPECT_EQ(opaque, 0) << "the empty cell's frame draws nothing";
    }
  }
  EXPECT_FALSE(TileIsOpaque(15));
  EXPECT_FALSE(TileIsOpaque(0));
}

}  // namespace
