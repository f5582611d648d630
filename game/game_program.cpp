#include "game/game_program.h"

#include "devices/input/input_commands.h"
#include "game/game_commands.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "graphics2d/screens/display_mode.h"
#include "graphics2d/commands/frame_commands.h"
#include "graphics2d/sprites/sprite_commands.h"
#include "runtime/files/file_system.h"
#include "values/arrays/array_ops.h"

namespace {

// A picture that fails to load leaves its sprite empty; the game goes on.
void LoadGamePictures() {
  SpriteLoadAnim(StrFromCStr("mo_tarvu02.bmp"), kSpriteWalker, 16, 20);
  SpriteLoad(StrFromCStr("hands.bmp"), kSpriteHands);
  SpriteLoad(StrFromCStr("circle.bmp"), kSpriteCircle);
  SpriteLoadAnim(StrFromCStr("tiles.bmp"), kSpriteTiles, 16, 16);
  SpriteLoad(StrFromCStr("outline.bmp"), kSpriteOutline);
  SpriteLoadAnim(StrFromCStr("dust.bmp"), kSpriteDust, 8, 16);
  SpriteLoadAnim(StrFromCStr("spikes.bmp"), kSpriteSpikes, 16, 16);
  SpriteLoadAnim(StrFromCStr("countdown.bmp"), kSpriteCountdown, 7, 10);
  SpriteLoad(StrFromCStr("acid.bmp"), kSpriteAcid);
}

}  // namespace

int32_t GameMain() {
  GameInitGlobals();
  GfxSetScreenMode(800, 480, 1);
  GfxLimitFps(30, 1);
  MousePointerShow(1);
  DynString media = StrFromCStr("Media");
  FolderSetCurrent(media);
  LoadGamePictures();
  gGame.level = 1;
  ArrayDimInt(gGame.tileMap, 100, 100);
  ArrayDimInt(gGame.blockX, 5);
  ArrayDimInt(gGame.blockY, 5);
  GameRunMainLoop();
  return 0;
}

// Called last when every file channel is closed; the game keeps nothing open.
void GameShutdownHook() {}
