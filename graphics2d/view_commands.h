// The view command of the program: the viewport in the program's units,
// which are virtual units while the virtual resolution is on.
#pragma once
#include <cstdint>

// The command layer's own record of the current off-screen screen; -1 = the
// back buffer. The virtual-resolution arithmetic applies only while it is -1.
int32_t& CommandScreen();

// Ends the 3D shadow pass, then sets the 2D view; w < 1 or h < 1 selects the
// whole target.
void GfxSetViewport(int32_t x, int32_t y, int32_t w, int32_t h);
