#include "game/game_commands.h"

namespace {
GameCommands gCommands{};
}

const GameCommands& Gfx() { return gCommands; }

void GameUseCommands(const GameCommands& commands) { gCommands = commands; }
