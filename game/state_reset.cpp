#include "game/state_reset.h"

#include "devices/state_reset.h"
#include "game/game_state.h"

void GameStateReset() {
  GameResetGlobals();
  GameCommandsStateReset();
  DevicesStateReset();
}
