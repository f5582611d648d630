/*
 * Draws the tile map in two passes, outlines first and then tiles over them, skipping any outline
 * that opaque neighbours would cover.
 */
#include "game/map_drawing.h"

#include "game/game_commands.h"
#include "game/game_state.h"

// Values 0 and 15 (the cursor) fall outside 1 to 14, and so do values above 14 or below 1.
bool TileIsOpaque(int32_t tile) { return tile >= 1 && tile <= 14; }

bool OutlineHidden(int32_t x, int32_t y) {
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx) {
      const int32_t nx = x + dx, ny = y + dy;
      // The map fills the view: a cell beyond it lies outside what is drawn.
      if (nx < 0 || ny < 0 || nx >= kMapWidth || ny >= kMapHeight) continue;
      if (!TileIsOpaque(gGame.tileMap(nx, ny))) return false;
    }
  return true;
}

void DrawOutlines() {
  for (int32_t y = 0; y < kMapHeight; ++y)
    for (int32_t x = 0; x < kMapWidth; ++x)
      if (gGame.tileMap(x, y) > 0 && !OutlineHidden(x, y))
        Gfx().spriteDraw(kSpriteOutline, kTileSize * x - 2, kTileSize * y - 2);
}

void DrawTiles() {
  for (int32_t y = 0; y < kMapHeight; ++y)
    for (int32_t x = 0; x < kMapWidth; ++x)
      if (gGame.tileMap(x, y) != kTileEmpty)
        Gfx().spriteDrawAnimFrame(kSpriteTiles, gGame.tileMap(x, y), kTileSize * x, kTileSize * y);
}
