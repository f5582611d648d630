// Display modes of the main window's display and where the main window sits:
// the modes the display lists, full screen at one of them, the work area of
// the window's monitor and the windowed and full-screen placements. SDL2
// video behind it; tests switch in a recording fake (platform/display_fake.h).
#pragma once
#include <cstdint>

using PlatformHandle = uintptr_t;

struct PlatformDisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
};

struct PlatformRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

// The modes the window's display lists, at most max of them; the count written.
int32_t PlatformDisplayListModes(PlatformHandle window, PlatformDisplayMode* modes, int32_t max);
// The mode the window's display runs now.
bool PlatformDisplayCurrentMode(PlatformHandle window, PlatformDisplayMode* mode);
// The colour depth of the desktop's own mode.
int32_t PlatformDisplayDesktopBits(PlatformHandle window);
// Switches the window's display to the mode and makes the window cover it.
// The result is only what the system claims; callers check the display.
bool PlatformDisplayEnterFullScreen(PlatformHandle window, const PlatformDisplayMode& mode);
// The desktop's own mode back; the window leaves full screen.
void PlatformDisplayLeaveFullScreen(PlatformHandle window);
// The work area (the display less panels and docks) of the window's monitor.
bool PlatformDisplayWorkArea(PlatformHandle window, PlatformRect* area);
// Windowed: with its caption, not above other windows, the client area at the
// rectangle, shown and raised.
void PlatformDisplayPlaceWindowed(PlatformHandle window, const PlatformRect& client);
// Full screen: no caption, above other windows, covering (0, 0, width,
// height), shown, raised and given the input focus.
void PlatformDisplayPlaceFullScreen(PlatformHandle window, int32_t width, int32_t height);
// Plain window without caption, hidden (before a system dialog).
void PlatformDisplayHideWindow(PlatformHandle window);
// The warning sound of a refused mode.
void PlatformDisplayBeep();
// Waits while the desktop settles after a mode change.
void PlatformDisplaySettle(uint32_t ms);

// The functions above, as one replaceable set.
struct PlatformDisplayBackend {
  int32_t (*listModes)(PlatformHandle, PlatformDisplayMode*, int32_t);
  bool (*currentMode)(PlatformHandle, PlatformDisplayMode*);
  int32_t (*desktopBits)(PlatformHandle);
  bool (*enterFullScreen)(PlatformHandle, const PlatformDisplayMode&);
  void (*leaveFullScreen)(PlatformHandle);
  bool (*workArea)(PlatformHandle, PlatformRect*);
  void (*placeWindowed)(PlatformHandle, const PlatformRect&);
  void (*placeFullScreen)(PlatformHandle, int32_t, int32_t);
  void (*hideWindow)(PlatformHandle);
  void (*beep)();
  void (*settle)(uint32_t);
};
// Null brings the real one back.
void PlatformDisplaySetBackend(const PlatformDisplayBackend* backend);
