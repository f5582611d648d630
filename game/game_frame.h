// One frame of the game's world, the one order the game plays it in. The
// frame loop reads the player's input before it and draws the cursor, takes
// the screenshot and shows the frame after it; the level fuzz target and the
// game tests step the same function, so they follow the game when its order
// changes.
#pragma once

// Draws the outlines, moves the spikes, the dust and the walkers, draws the
// tiles and the walker's hands, advances and draws the acid, then counts the
// countdowns down and grows the circles.
void GameFrameWorld();
