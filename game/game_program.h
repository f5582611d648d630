// The game program: its main program, which the runtime runs once after
// start-up, and the hook the closing of every file channel calls last.
#pragma once
#include <cstdint>

// Returns 0 when the game ends (Escape).
int32_t GameMain();
void GameShutdownHook();
