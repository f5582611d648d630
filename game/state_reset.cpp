/*
 * Resets the devices, then the game's globals, then the command table.
 */
#include "game/state_reset.h"

#include "devices/state_reset.h"
#include "game/game_state.h"

void GameStateReset() {
  DevicesStateReset();
  GameResetGlobals();
  GameCommandsStateReset();
}
