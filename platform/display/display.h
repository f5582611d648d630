// Display modes of the main window's display and where the main window sits:
// the modes the display lists, full screen at one of them, the work area of
// the window's monitor and the windowed and full-screen placements. SDL2
// video behind it; tests switch in a recording fake (platform/display/display_fake.h).
#pragma once
#include <cstdint>

#include "platform/window/window.h"

struct PlatDisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
};

struct PlatRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

struct PlatDisplayBackend {
  // The modes the window's display lists, at most max of them; the count written.
  int32_t (*listModes)(PlatHandle window, PlatDisplayMode* modes, int32_t max);
  // The mode the window's display runs now.
  bool (*currentMode)(PlatHandle window, PlatDisplayMode* mode);
  // The colour depth of the desktop's own mode.
  int32_t (*desktopBits)(PlatHandle window);
  // Switches the window's display to the mode and makes the window cover it.
  // The result is only what the system claims; callers check the display.
  bool (*enterFullScreen)(PlatHandle window, const PlatDisplayMode& mode);
  // The desktop's own mode back; the window leaves full screen.
  void (*leaveFullScreen)(PlatHandle window);
  // The work area (the display less panels and docks) of the window's monitor.
  bool (*workArea)(PlatHandle window, PlatRect* area);
  // Windowed: with its caption, not above other windows, the client area at
  // the rectangle, shown and raised.
  void (*placeWindowed)(PlatHandle window, const PlatRect& client);
  // Full screen: no caption, above other windows, covering (0, 0, width,
  // height), shown, raised and given the input focus.
  void (*placeFullScreen)(PlatHandle window, int32_t width, int32_t height);
  // Plain window without caption, hidden (before a system dialog).
  void (*hideWindow)(PlatHandle window);
  // Takes a window that is about to be destroyed off the screen at once, and
  // out of full screen with the desktop's mode back, without waiting for a
  // window manager's answer (none may be running to give one).
  void (*withdraw)(PlatHandle window);
  // The warning sound of a refused mode.
  void (*beep)();
  // Waits while the desktop settles after a mode change.
  void (*settle)(uint32_t ms);
};

// The backend in use: SDL's unless a fake is switched in.
const PlatDisplayBackend& PlatDisplay();
// Null brings the real one back.
void PlatDisplaySetBackend(const PlatDisplayBackend* backend);
// The SDL backend itself.
const PlatDisplayBackend& PlatDisplaySdl();
