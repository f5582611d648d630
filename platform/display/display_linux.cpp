/*
 * Implements the display backend with SDL2 video, and with Xlib for withdrawing a window. Every
 * function accepts a null window: queries fall back to display 0, and actions do nothing.
 * PlatDisplay returns the SDL set unless a replacement is installed, and PlatDisplayStateReset
 * clears any replacement.
 */
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/display/display.h"
#include "platform/state_reset.h"

namespace {

SDL_Window* Sdl(PlatHandle window) { return reinterpret_cast<SDL_Window*>(window); }

int DisplayOf(PlatHandle window) {
  // A null window, or SDL's negative index on failure, falls back to display 0.
  int index = window ? SDL_GetWindowDisplayIndex(Sdl(window)) : 0;
  return index < 0 ? 0 : index;
}

PlatDisplayMode FromSdl(const SDL_DisplayMode& m) {
  PlatDisplayMode mode;
  mode.width = m.w;
  mode.height = m.h;
  // Only the colour depth is taken from SDL's pixel format; the refresh rate is dropped.
  mode.bitsPerPixel = static_cast<int32_t>(SDL_BITSPERPIXEL(m.format));
  return mode;
}

int32_t SdlListModes(PlatHandle window, PlatDisplayMode* modes, int32_t max) {
  int display = DisplayOf(window);
  int n = SDL_GetNumDisplayModes(display);
  int32_t count = 0;
  for (int i = 0; i < n && count < max; ++i) {
    SDL_DisplayMode m;
    // Modes SDL fails to report are skipped, so the count can be below both n and max.
    if (SDL_GetDisplayMode(display, i, &m) == 0) modes[count++] = FromSdl(m);
  }
  return count;
}

bool SdlCurrentMode(PlatHandle window, PlatDisplayMode* mode) {
  SDL_DisplayMode m;
  if (SDL_GetCurrentDisplayMode(DisplayOf(window), &m) != 0) return false;
  *mode = FromSdl(m);
  return true;
}

int32_t SdlDesktopBits(PlatHandle window) {
  SDL_DisplayMode m;
  // When the desktop mode cannot be read, the depth falls back to 24.
  if (SDL_GetDesktopDisplayMode(DisplayOf(window), &m) != 0) return 24;
  return static_cast<int32_t>(SDL_BITSPERPIXEL(m.format));
}

bool SdlEnterFullScreen(PlatHandle window, const PlatDisplayMode& mode) {
  if (!window) return false;
  int display = DisplayOf(window);
  SDL_DisplayMode chosen{};
  // The display's own entry of that size, with its pixel format and rate.
  bool found = false;
  int n = SDL_GetNumDisplayModes(display);
  // Takes the first entry in SDL's list that matches; a bitsPerPixel of 0 matches any depth.
  for (int i = 0; i < n && !found; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
    if (m.w == mode.width && m.h == mode.height &&
        (mode.bitsPerPixel == 0 || static_cast<int32_t>(SDL_BITSPERPIXEL(m.format)) == mode.bitsPerPixel)) {
      chosen = m;
      found = true;
    }
  }
  if (!found) return false;
  // The window's mode is set before going full screen, so SDL switches the display to this entry.
  if (SDL_SetWindowDisplayMode(Sdl(window), &chosen) != 0) return false;
  SDL_SetWindowFullscreen(Sdl(window), SDL_WINDOW_FULLSCREEN);
  SDL_PumpEvents();
  // Events are pumped so the flags reflect the change, but this is only what SDL reports; callers
  // still check the display.
  return (SDL_GetWindowFlags(Sdl(window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlLeaveFullScreen(PlatHandle window) {
  if (window) SDL_SetWindowFullscreen(Sdl(window), 0);
}

bool SdlWorkArea(PlatHandle window, PlatRect* area) {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(DisplayOf(window), &r) != 0) return false;
  area->x = r.x;
  area->y = r.y;
  area->w = r.w;
  area->h = r.h;
  return true;
}

void SdlPlaceWindowed(PlatHandle window, const PlatRect& client) {
  if (!window) return;
  SDL_Window* w = Sdl(window);
  // Leaves full screen before the border and size change, so the size applies to a normal window
  // and not a display mode.
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(w, 0);
  SDL_SetWindowBordered(w, SDL_TRUE);
  SDL_SetWindowAlwaysOnTop(w, SDL_FALSE);
  // Size is set before position, so the client area lands at the rectangle with its new size.
  SDL_SetWindowSize(w, client.w, client.h);
  SDL_SetWindowPosition(w, client.x, client.y);
  SDL_ShowWindow(w);
  SDL_RaiseWindow(w);
  SDL_PumpEvents();
}

void SdlPlaceFullScreen(PlatHandle window, int32_t width, int32_t height) {
  if (!window) return;
  SDL_Window* w = Sdl(window);
  SDL_SetWindowBordered(w, SDL_FALSE);
  // Shown before it is made topmost and sized, so the window manager places a mapped window over
  // the display.
  SDL_ShowWindow(w);
  SDL_SetWindowAlwaysOnTop(w, SDL_TRUE);
  SDL_SetWindowSize(w, width, height);
  SDL_SetWindowPosition(w, 0, 0);
  SDL_RaiseWindow(w);
  // Pumps events so the placement requests reach the system before returning.
  SDL_SetWindowInputFocus(w);
  SDL_PumpEvents();
}

void SdlHideWindow(PlatHandle window) {
  if (!window) return;
  SDL_Window* w = Sdl(window);
  // Leaves full screen first, so hiding does not leave the display in the window's mode.
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(w, 0);
  SDL_SetWindowBordered(w, SDL_FALSE);
  SDL_SetWindowAlwaysOnTop(w, SDL_FALSE);
  SDL_HideWindow(w);
}

// SDL asks the window manager to take a mapped window out of full screen and
// waits up to 100 ms for the answer, which never comes when no window manager
// runs. An unmapped window has no one to ask: the window is withdrawn at the X
// level first, so that SDL's own hiding finds it unmapped and only restores
// the desktop's mode.
void SdlWithdraw(PlatHandle window) {
  if (!window) return;
  SDL_Window* w = Sdl(window);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Only under X11 is the window withdrawn directly; on other video systems SDL's hiding alone
  // runs.
  if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    XWithdrawWindow(display, info.info.x11.window, DefaultScreen(display));
    // XSync waits until the server has unmapped the window, so SDL_HideWindow sees it unmapped.
    XSync(display, False);
  }
  SDL_HideWindow(w);
}

// No system sound is reachable through the video layer; the refusal is
// logged by the caller.
void SdlBeep() {}

void SdlSettle(uint32_t ms) { SDL_Delay(ms); }

const PlatDisplayBackend kSdl = {
    .listModes = SdlListModes,
    .currentMode = SdlCurrentMode,
    .desktopBits = SdlDesktopBits,
    .enterFullScreen = SdlEnterFullScreen,
    .leaveFullScreen = SdlLeaveFullScreen,
    .workArea = SdlWorkArea,
    .placeWindowed = SdlPlaceWindowed,
    .placeFullScreen = SdlPlaceFullScreen,
    .hideWindow = SdlHideWindow,
    .withdraw = SdlWithdraw,
    .beep = SdlBeep,
    .settle = SdlSettle,
};
// Null means the SDL set; PlatDisplaySetBackend and PlatDisplayStateReset change it.
const PlatDisplayBackend* backend = nullptr;

}  // namespace

const PlatDisplayBackend& PlatDisplay() { return backend ? *backend : kSdl; }

void PlatDisplaySetBackend(const PlatDisplayBackend* replacement) { backend = replacement; }

const PlatDisplayBackend& PlatDisplaySdl() { return kSdl; }

// Puts the SDL backend back, dropping any fake left installed.
void PlatDisplayStateReset() { backend = nullptr; }
