#include "game/game_commands.h"

#include "game/state_reset.h"

namespace {
GameCommands gCommands{};
}

const GameCommands& Gfx() { return gCommands; }

void GameUseCommands(const GameCommands& commands) { gCommands = commands; }

void GameCommandsStateReset() { gCommands = GameCommands{}; }
