#include "game/game_state.h"

#include <new>

GameGlobals gGame;

void GameInitGlobals() { gGame.level = 1; }

// The flag is ignored: both init and destroy release every array.
void GameArraysInitOrDestroy(bool) {
  GameGlobals& g = gGame;
  ArrayRelease(g.tileMap);
  ArrayRelease(g.blockX);
  ArrayRelease(g.blockY);
  ArrayRelease(g.walkers);
  ArrayRelease(g.acids);
  ArrayRelease(g.dusts);
  ArrayRelease(g.spikes);
  ArrayRelease(g.counters);
  ArrayRelease(g.circles);
}

void GameArraysInit() { GameArraysInitOrDestroy(true); }
void GameArraysDestroy() { GameArraysInitOrDestroy(false); }

// Destroying the object and constructing a new one in the same storage puts every field back to
// its member initializer.
void GameResetGlobals() {
  gGame.~GameGlobals();
  new (&gGame) GameGlobals();
}
