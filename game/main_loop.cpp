/*
 * Runs the game's frame loop and the editor's loop. Each game frame reads Escape and the mouse,
 * turns the mouse position into a tile cell, lets the buttons place a block or a speed tile there,
 * keeps at most three placed blocks, steps the world, draws the cursor and shows the frame.
 * placeCooldown, shared by both loops, spaces out placements, screenshots and editor button
 * presses.
 */
#include "game/main_loop.h"

#include "game/game_commands.h"
#include "game/game_frame.h"
#include "game/game_objects.h"
#include "game/game_state.h"
#include "game/level_file.h"
#include "game/map_drawing.h"
#include "game/walker.h"
#include "values/text/number_text.h"

namespace {

constexpr int32_t kMaxBlocks = 3;
constexpr int32_t kPlaceCooldown = 10;

void ReadMouse() {
  Gfx().mouseState(&gGame.mouseX, &gGame.mouseY, &gGame.mouseButton1, &gGame.mouseButton2);
}

// Puts a tile on an empty cell when the button is down and the cooldown over.
void PlaceBlock(int32_t button, int32_t tile, int32_t tx, int32_t ty, int32_t& blockCount) {
  // The first placement sets the cooldown, so the second call in the same frame returns early: at
  // most one tile is placed per frame, and the left button wins.
  if (button == 0 || gGame.tileMap(tx, ty) != 0 || gGame.placeCooldown != 0) return;
  gGame.blockX(blockCount) = tx;
  gGame.blockY(blockCount) = ty;
  gGame.tileMap(tx, ty) = tile;
  ++blockCount;
  gGame.placeCooldown = kPlaceCooldown;
}

// Only the three newest blocks stay: the oldest cell is emptied, whatever it
// holds by now.
void DropOldestBlock(int32_t& blockCount) {
  if (blockCount <= kMaxBlocks) return;
  // blockCount is at most 4 here, because only one tile is placed per frame and each frame trims
  // back to 3. Entries 1 to 3 then move down to 0 to 2.
  gGame.tileMap(gGame.blockX(0), gGame.blockY(0)) = 0;
  for (int32_t i = 0; i < kMaxBlocks; ++i) {
    gGame.blockX(i) = gGame.blockX(i + 1);
    gGame.blockY(i) = gGame.blockY(i + 1);
  }
  blockCount = kMaxBlocks;
}

void DrawCursor(int32_t tx, int32_t ty) {
  Gfx().spriteDrawAnimFrame(kSpriteTiles, kTileCursor, kTileSize * tx, kTileSize * ty);
}

}  // namespace

int32_t GameRunMainLoop() {
  GameAddWalker(kStartX, kStartY);
  GameLoadLevel();
  // For the first 20 frames, nothing can be placed and no screenshot taken.
  gGame.placeCooldown = 20;
  int32_t blockCount = 0;
  bool quit = false;
  for (;;) {
    // Escape only sets the flag, so this frame still runs to its end and is shown before the loop
    // returns.
    if (Gfx().keyState(kKeyEscape)) quit = true;
    ReadMouse();
    // Integer division picks the cell; for example, a mouse at (37, 20) lands in cell (2, 1).
    const int32_t tx = gGame.mouseX / kTileSize;
    const int32_t ty = gGame.mouseY / kTileSize;
    PlaceBlock(gGame.mouseButton1, kTileBlock, tx, ty, blockCount);
    PlaceBlock(gGame.mouseButton2, kTileSpeed, tx, ty, blockCount);
    DropOldestBlock(blockCount);
    GameFrameWorld();
    DrawCursor(tx, ty);
    // The count goes down before the Space check, so a screenshot needs the cooldown at 0 and then
    // starts a new 10-frame wait.
    if (gGame.placeCooldown > 0) --gGame.placeCooldown;
    if (Gfx().keyState(kKeySpace) && gGame.placeCooldown == 0) {
      Gfx().gfxSaveScreenshot(StrFromCStr("screenie.png"));
      gGame.placeCooldown = kPlaceCooldown;
    }
    Gfx().frameShow();
    if (quit) {
      gGame.placeCooldown = 50;
      return 0;
    }
  }
}

void GameRunLevelEditor() {
  constexpr int32_t kPlayButton = 11;
  constexpr int32_t kLoadButton = 12;
  constexpr int32_t kSaveButton = 13;
  constexpr int32_t kClearButton = 14;
  GameClearMap();
  int32_t brush = 0;
  for (;;) {
    ReadMouse();
    const int32_t tx = gGame.mouseX / kTileSize;
    const int32_t ty = gGame.mouseY / kTileSize;
    DrawTiles();
    // Frames 0 to 14 form the button row along the top: cells 0 to 11 choose the brush, cell 11
    // also plays, and 12 to 14 load, save and clear.
    for (int32_t f = 0; f <= kClearButton; ++f) Gfx().spriteDrawAnimFrame(kSpriteTiles, f, kTileSize * f, 0);
    Gfx().textPrint(StrFromInt(tx), 10, 10, 0);
    DrawCursor(tx, ty);
    if (ty == 0 && gGame.mouseButton1 != 0 && gGame.placeCooldown == 0) {
      if (tx <= kPlayButton) brush = tx;
      if (tx == kPlayButton) GameRunMainLoop();
      if (tx == kLoadButton) GameLoadLevel();
      if (tx == kSaveButton) GameSaveLevel();
      if (tx == kClearButton) GameClearMap();
    }
    // Only cells 1 to 48 across and 1 to 28 down can be painted, so the border walls made by
    // GameClearMap stay in place.
    if (gGame.mouseButton1 != 0 && tx > 0 && tx <= kMapWidth - 2 && ty > 0 && ty <= kMapHeight - 2)
      gGame.tileMap(tx, ty) = brush;
    // The right button takes the cell's value as the brush; the row-0 check keeps the button row
    // from being picked.
    if (gGame.mouseButton2 != 0 && ty > 0) brush = gGame.tileMap(tx, ty);
    // Counting down here lets the button row react again after a play test,
    // which leaves the cooldown at 50.
    if (gGame.placeCooldown > 0) --gGame.placeCooldown;
    Gfx().frameShow();
  }
}
