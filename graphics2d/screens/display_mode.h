// Placement arithmetic of the windowed mode and the screen-mode command.
#pragma once
#include <cstdint>

#include "platform/display/display.h"

// The client rectangle of a width x height window centred in the work area
// (the work area's own origin included), halves rounded toward zero.
PlatRect CentredClientRect(const PlatRect& workArea, int32_t width, int32_t height);

// Other programs' window placements: the table stays empty here, so
// restoring puts nothing back; the twice-restoring step still waits 500 ms
// between its passes for the desktop to settle after a mode change.
void SaveWindowPlacements();
void RestoreWindowPlacements();
void RestoreWindowPlacementsTwice();

// The program's screen-mode command: project settings, the renderer's mode,
// the devices re-attached to the window, then five frames shown in the new mode.
void GfxSetScreenMode(int32_t width, int32_t height, int32_t fullScreen);
