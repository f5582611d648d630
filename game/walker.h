// The walkers: each frame every walker moves, turns and is drawn from the
// tiles around it; none is steered by the player.
#pragma once
#include <cstdint>

// Appends a walker at (x, y) (fractions cut off): boxed in, waiting to start.
void GameAddWalker(double x, double y);
// One frame of every walker, in array order.
void GameUpdateWalkers();
