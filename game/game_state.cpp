#include "game/game_state.h"

#include <new>

GameGlobals gGame;

void GameInitGlobals() { gGame.level = 1; }

void GameResetGlobals() {
  gGame.~GameGlobals();
  new (&gGame) GameGlobals();
}
