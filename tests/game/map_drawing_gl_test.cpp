// The shipped levels drawn on a real window (Mesa under Xvfb) from the
// shipped pictures: the frame with the hidden outlines left out is, pixel for
// pixel, the frame with every outline drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "game/game_commands.h"
#include "game/game_state.h"
#include "game/level_file.h"
#include "game/map_drawing.h"
#include "graphics2d/sprites/sprite_commands.h"
#include "tests/game/game_fixture.h"
#include "tests/graphics2d/gl_renderer_fixture.h"
#include "tests/support/test_files.h"

namespace {

// Loads the real tile strip and outline pictures into the GL renderer, so the pixel comparison
// uses what the game draws.
class MapDrawingPixels : public GlRendererTest {
 protected:
  void SetUp() override {
    GlRendererTest::SetUp();
    // Without a renderer from the base fixture, setup stops early.
    if (!r) return;
    r->SetSmoothing(1);  // as the game draws
    GameCommandsSet(nullptr);
    ASSERT_EQ(chdir(RepositoryMediaFolder().c_str()), 0);
    SpriteLoadAnim(StrFromCStr("tiles.bmp"), kSpriteTiles, 16, 16);
    SpriteLoad(StrFromCStr("outline.bmp"), kSpriteOutline);
    // 256 pixels wide holds 16 tiles of 16 pixels.
    ASSERT_EQ(r->sprites[kSpriteTiles].width, 256);
    ASSERT_EQ(r->sprites[kSpriteOutline].width, 20);
    DimGameArrays();
  }
  static std::vector<uint32_t> Frame() {
    // Reads the back buffer as one packed RGBA value per pixel, so two frames can be compared
    // element by element.
    std::vector<uint32_t> pixels(static_cast<size_t>(W) * H);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  static void Clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

TEST_F(MapDrawingPixels, LeavingOutHiddenOutlinesChangesNoPixel) {
  for (int32_t level : {1, 2}) {
    gGame.level = level;
    GameLoadLevel();
    int32_t hidden = 0;
    for (int32_t y = 0; y < kMapHeight; ++y)
      for (int32_t x = 0; x < kMapWidth; ++x) hidden += gGame.tileMap(x, y) > 0 && OutlineHidden(x, y);
    // More than 50 hidden outlines per level makes the comparison meaningful.
    EXPECT_GT(hidden, 50) << "level " << level;

    Clear();
    DrawOutlines();
    DrawTiles();
    const std::vector<uint32_t> culled = Frame();

    Clear();
    // Every filled cell gets its outline at the same offset as DrawOutlines, with no culling.
    for (int32_t y = 0; y < kMapHeight; ++y)
      for (int32_t x = 0; x < kMapWidth; ++x)
        if (gGame.tileMap(x, y) > 0) SpriteDraw(kSpriteOutline, kTileSize * x - 2, kTileSize * y - 2);
    DrawTiles();
    const std::vector<uint32_t> every = Frame();

    size_t differ = 0;
    for (size_t i = 0; i < every.size(); ++i) differ += culled[i] != every[i];
    EXPECT_EQ(differ, 0u) << "level " << level;
  }
}

}  // namespace
