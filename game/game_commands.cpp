/*
 * Keeps which command table Gfx hands out: a test's table after GameCommandsSet, otherwise the
 * engine's.
 */
#include "game/game_commands.h"

#include "game/state_reset.h"

namespace {
const GameCommands* current = nullptr;
}  // namespace

const GameCommands& Gfx() { return current ? *current : GameEngineCommands(); }

void GameCommandsSet(const GameCommands* commands) { current = commands; }

void GameCommandsStateReset() { current = nullptr; }
