// The game's frame loop and the level editor's.
#pragma once
#include <cstdint>

// Runs the game on the current level until Escape; returns 0.
int32_t GameRunMainLoop();
// The editor: paints the map with the mouse, with a button row to choose the
// brush, play, load, save and clear. It never returns.
[[noreturn]] void GameRunLevelEditor();
