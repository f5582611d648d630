/*
 * Plays one world frame by calling the map drawing, object and walker steps in a fixed order, with
 * the climbing hands drawn between them.
 */
#include "game/game_frame.h"

#include "game/game_commands.h"
#include "game/game_objects.h"
#include "game/game_state.h"
#include "game/map_drawing.h"
#include "game/walker.h"

namespace {

// The hands of a climbing walker, drawn over the tiles it climbs.
void DrawHands() {
  // StartClimb sets handsShown to 1 and StepClimb clears it, so hands show only during a climb;
  // the offsets put them on the side the walker faces, dir 0 moving right and 1 left.
  if (gGame.handsShown != 1) return;
  if (gGame.handsDir == 0) Gfx().spriteDraw(kSpriteHands, gGame.handsX + 10, gGame.handsY - 4);
  if (gGame.handsDir == 1) Gfx().spriteDraw(kSpriteHands, gGame.handsX - 2, gGame.handsY - 4);
}

}  // namespace

void GameFrameWorld() {
  DrawOutlines();
  GameUpdateSpikes();
  GameUpdateDust();
  GameUpdateWalkers();
  // Tiles are drawn after the walkers and cover them; the hands follow the tiles so they show on
  // top.
  DrawTiles();
  DrawHands();
  GameAdvanceAcid();
  GameDrawAcid();
  GameUpdateCountdowns();
  GameUpdateCircles();
}
