// Display modes of the main window's display and where the main window sits:
// the modes the display lists, full screen at one of them, the work area of
// the window's monitor and the windowed and full-screen placements. SDL2
// video behind it; tests switch in a recording fake (platform/display_fake.h).
#pragma once
#include <cstdint>

#include "platform/window.h"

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

// The modes the window's display lists, at most max of them; the count written.
int32_t PlatDisplayListModes(PlatHandle window, PlatDisplayMode* modes, int32_t max);
// The mode the window's display runs now.
bool PlatDisplayCurrentMode(PlatHandle window, PlatDisplayMode* mode);
// The colour depth of the desktop's own mode.
int32_t PlatDisplayDesktopBits(PlatHandle window);
// Switches the window's display to the mode and makes the window cover it.
// The result is only what the system claims; callers check the display.
bool PlatDisplayEnterFullScreen(PlatHandle window, const PlatDisplayMode& mode);
// The desktop's own mode back; the window leaves full screen.
void PlatDisplayLeaveFullScreen(PlatHandle window);
// The work area (the display less panels and docks) of the window's monitor.
bool PlatDisplayWorkArea(PlatHandle window, PlatRect* area);
// Windowed: with its caption, not above other windows, the client area at the
// rectangle, shown and raised.
void PlatDisplayPlaceWindowed(PlatHandle window, const PlatRect& client);
// Full screen: no caption, above other windows, covering (0, 0, width,
// height), shown, raised and given the input focus.
void PlatDisplayPlaceFullScreen(PlatHandle window, int32_t width, int32_t height);
// Plain window without caption, hidden (before a system dialog).
void PlatDisplayHideWindow(PlatHandle window);
// Takes a window that is about to be destroyed off the screen at once, and
// out of full screen with the desktop's mode back, without waiting for a
// window manager's answer (none may be running to give one).
void PlatDisplayWithdraw(PlatHandle window);
// The warning sound of a refused mode.
void PlatDisplayBeep();
// Waits while the desktop settles after a mode change.
void PlatDisplaySettle(uint32_t ms);

// The functions above, as one replaceable set.
struct PlatDisplayBackend {
  int32_t (*listModes)(PlatHandle, PlatDisplayMode*, int32_t);
  bool (*currentMode)(PlatHandle, PlatDisplayMode*);
  int32_t (*desktopBits)(PlatHandle);
  bool (*enterFullScreen)(PlatHandle, const PlatDisplayMode&);
  void (*leaveFullScreen)(PlatHandle);
  bool (*workArea)(PlatHandle, PlatRect*);
  void (*placeWindowed)(PlatHandle, const PlatRect&);
  void (*placeFullScreen)(PlatHandle, int32_t, int32_t);
  void (*hideWindow)(PlatHandle);
  void (*withdraw)(PlatHandle);
  void (*beep)();
  void (*settle)(uint32_t);
};
// Null brings the real one back.
void PlatDisplaySetBackend(const PlatDisplayBackend* backend);
