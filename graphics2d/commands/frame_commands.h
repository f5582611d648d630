// The frame commands of the program.
#pragma once
#include <cstdint>

// Frame-rate limit, fps truncated toward zero (0 or less: no limit, frames of
// 2 ms); vertical synchronisation is asked for when the flag is not 0.
void GfxLimitFps(double framesPerSecond, int32_t waitForVsync);
// Frees background slot 0, then sets the clear colour (-1 = no clearing) and
// clears once.
void GfxSetClearColour(int32_t colour);
