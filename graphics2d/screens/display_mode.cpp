// Windowed and full-screen mode of the main window. Full screen is taken only
// at a mode the display lists with exactly the window's size, and only once
// the display really runs it; otherwise the window stays windowed, centred
// in the work area of its monitor.
#include "graphics2d/screens/display_mode.h"

#include "graphics2d/renderer.h"
#include "platform/display/display.h"
#include "runtime/engine_state.h"
#include "runtime/frame_step.h"
#include "runtime/log_file.h"
#include "runtime/services/input_service.h"
#include "runtime/services/sound_service.h"
#include "runtime/window_pump.h"

namespace {

constexpr int32_t kMaxModes = 256;

// True when the display lists a mode of exactly width x height (and depth,
// when one is asked for).
bool DisplayListsMode(PlatHandle window, const PlatDisplayMode& wanted) {
  static PlatDisplayMode modes[kMaxModes];
  int32_t n = PlatDisplay().listModes(window, modes, kMaxModes);
  for (int32_t i = 0; i < n; ++i) {
    if (modes[i].width == wanted.width && modes[i].height == wanted.height &&
        (wanted.bitsPerPixel == 0 || modes[i].bitsPerPixel == wanted.bitsPerPixel))
      return true;
  }
  return false;
}

// A mode change counts only when the display runs the mode afterwards; the
// system may report success without changing anything.
bool EnterMode(PlatHandle window, const PlatDisplayMode& wanted) {
  if (!DisplayListsMode(window, wanted)) return false;
  if (!PlatDisplay().enterFullScreen(window, wanted)) return false;
  PlatDisplayMode now;
  if (!PlatDisplay().currentMode(window, &now) || now.width != wanted.width || now.height != wanted.height) {
    PlatDisplay().leaveFullScreen(window);
    return false;
  }
  return true;
}

}  // namespace

// The window system gives a program no access to other programs' windows:
// nothing is recorded, and there is nothing to put back.
void SaveWindowPlacements() {}
void RestoreWindowPlacements() {}

void RestoreWindowPlacementsTwice() {
  RestoreWindowPlacements();
  PlatDisplay().settle(500);
  RestoreWindowPlacements();
}

PlatRect CentredClientRect(const PlatRect& workArea, int32_t width, int32_t height) {
  PlatRect r;
  r.x = workArea.x + (workArea.w - width) / 2;
  r.y = workArea.y + (workArea.h - height) / 2;
  r.w = width;
  r.h = height;
  return r;
}

bool OpenGLSorvanti::SetScreenMode(int32_t width, int32_t height, int32_t bits, int32_t full) {
  if (width != 0) windowWidth = width;
  if (height != 0) windowHeight = height;
  if (bits != 0) bitsPerPixel = bits;
  logicalHeight = 0;
  logicalWidth = 0;
  ApplyWindowMode();
  if (full != 0) return ChangeDisplayMode();
  return ApplyWindowMode();
}

bool OpenGLSorvanti::ApplyWindowMode() {
  PlatHandle w = static_cast<PlatHandle>(window);
  if (fullScreen == 1) {
    PlatDisplay().leaveFullScreen(w);
    RestoreWindowPlacementsTwice();
  }
  PlatRect area;
  if (!PlatDisplay().workArea(w, &area)) {
    area.x = 0;
    area.y = 0;
    area.w = windowWidth;
    area.h = windowHeight;
  }
  PlatDisplay().placeWindowed(w, CentredClientRect(area, windowWidth, windowHeight));
  SetViewport2D(0, 0, 0, 0, 1.0f);
  fullScreen = 0;
  return true;
}

bool OpenGLSorvanti::ChangeDisplayMode() {
  PlatHandle w = static_cast<PlatHandle>(window);
  PlatDisplayMode wanted;
  wanted.width = windowWidth;
  wanted.height = windowHeight;
  int32_t desktopBits = PlatDisplay().desktopBits(w);
  wanted.bitsPerPixel = bitsPerPixel != 0 && bitsPerPixel != desktopBits ? bitsPerPixel : 0;
  bool entered = EnterMode(w, wanted);
  if (!entered && wanted.bitsPerPixel != 0) {
    wanted.bitsPerPixel = 0;
    entered = EnterMode(w, wanted);
  }
  if (!entered) {
    PlatDisplay().beep();
    LogAppend("No Fullscreen Mode available\n");
    ApplyWindowMode();
    return false;
  }
  SetViewport2D(0, 0, 0, 0, 1.0f);
  PlatDisplay().placeFullScreen(w, windowWidth, windowHeight);
  SetViewport2D(0, 0, 0, 0, 1.0f);
  fullScreen = 1;
  return true;
}

bool OpenGLSorvanti::LeaveFullScreen() {
  PlatHandle w = static_cast<PlatHandle>(window);
  if (fullScreen == 1) PlatDisplay().leaveFullScreen(w);
  PlatDisplay().hideWindow(w);
  fullScreen = 0;
  WindowPumpMessages(this, nullptr, false);
  return true;
}

void GfxSetScreenMode(int32_t width, int32_t height, int32_t full) {
  EngineState& engine = Engine();
  engine.fullScreen = full;
  engine.windowHeight = height;
  engine.windowWidth = width;
  OpenGLSorvanti* r = engine.renderer;
  if (!r) return;
  r->SetScreenMode(width, height, 0, full);
  // The devices follow the window. A mode change keeps the same window here,
  // and the pointer's shown state and capture survive it, so the mouse needs
  // no re-attaching; the input object and the sound device are told the
  // window all the same.
  if (engine.input) InputServiceGet().setWindow(engine.input, r->window);
  engine.mainWindow = r->window;
  if (engine.soundDevice) SoundServiceGet().setCooperative(engine.soundDevice, r->window);
  // Five frames are shown in the new mode before the command returns.
  for (int i = 0; i < 5; ++i) {
    FramePresent();
    FrameResetState();
  }
}
