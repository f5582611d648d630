// Any bytes as the level file (cut or padded with empty cells to its 1500
// bytes), loaded and its world played for 200 frames as the frame loop plays
// it (its drawing into commands that draw nothing): every read must stay
// inside the tile map, and no walker may leave its array.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/game_commands.h"
#include "game/game_frame.h"
#include "game/game_objects.h"
#include "game/game_state.h"
#include "game/level_file.h"
#include "game/walker.h"
#include "values/arrays/array_ops.h"

namespace {

constexpr size_t kLevelBytes = 1500;
constexpr int kFrames = 200;

void NoDraw(int32_t, int32_t, int32_t) {}
void NoDrawFrame(int32_t, int32_t, int32_t, int32_t) {}
void NoDrawZoomed(int32_t, int32_t, int32_t, double, double) {}
void NoSwitch(int32_t) {}
void NoMode(double) {}
void NoPolyStart(int32_t, int32_t) {}
void NoVertex(double, double, double, double, int32_t) {}
void NoPolyDraw() {}
void NoText(const DynString&, double, double, int32_t) {}
void NoScreenshot(const DynString&) {}
int32_t NoKey(uint8_t) { return 0; }
void NoMouse(int32_t* x, int32_t* y, int32_t* b1, int32_t* b2) { *x = *y = *b1 = *b2 = 0; }
void NoFrame() {}

const GameCommands kSilent = {
    .spriteDraw = NoDraw,
    .spriteDrawAnimFrame = NoDrawFrame,
    .spriteDrawZoomed = NoDrawZoomed,
    .gfxSetSmoothing = NoSwitch,
    .gfxSetAlphaMode = NoMode,
    .polyStart = NoPolyStart,
    .polyAddVertex = NoVertex,
    .polyDraw = NoPolyDraw,
    .textPrint = NoText,
    .gfxSaveScreenshot = NoScreenshot,
    .keyState = NoKey,
    .mouseState = NoMouse,
    .frameShow = NoFrame,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  const std::string folder = FuzzTempPath("level");
  std::filesystem::create_directories(folder + "/data");
  if (chdir(folder.c_str()) != 0) std::abort();
  GameCommandsSet(&kSilent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string level(kLevelBytes, '\0');
  for (size_t i = 0; i < size && i < kLevelBytes; ++i) level[i] = char(data[i]);
  std::FILE* f = std::fopen("data/1.dat", "wb");
  if (!f || std::fwrite(level.data(), 1, level.size(), f) != level.size() || std::fclose(f) != 0) std::abort();

  GameResetGlobals();
  GameInitGlobals();
  ArrayDimInt(gGame.tileMap, 100, 100);
  ArrayDimInt(gGame.blockX, 5);
  ArrayDimInt(gGame.blockY, 5);
  GameAddWalker(kStartX, kStartY);
  GameLoadLevel();
  for (int frame = 0; frame < kFrames; ++frame) {
    GameFrameWorld();
    for (int32_t i = 0; i < gGame.walkers.size1; ++i) {
      const Ttarvu& w = gGame.walkers(i);
      if (w.y / kTileSize < 0 || w.y / kTileSize > 99 || w.x / kTileSize < -100 || w.x / kTileSize > 99) std::abort();
    }
  }
  return 0;
}
