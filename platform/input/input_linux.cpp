// The input devices over SDL2: the keyboard device reads SDL's key state, the
// mouse device sums SDL's motion, wheel and button events, the cursor is the
// X pointer, and the game controllers are SDL joysticks (joystick_linux.cpp).
// A device counts as acquired while its window has the keyboard focus, as
// foreground devices are.
#include <SDL.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/input/input.h"
#include "platform/input/input_events_internal.h"
#include "platform/input/joystick_internal.h"

namespace {

// The handle is the SDL window pointer itself; nothing is looked up or owned.
SDL_Window* Sdl(PlatHandle window) { return reinterpret_cast<SDL_Window*>(window); }

// A zero handle never has the focus, so a device whose window was never set cannot be acquired.
bool HasFocus(PlatHandle window) {
  return window != 0 && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetKeyboardFocus() == Sdl(window);
}

// One device object. Until Create sets created, every acquire, read and level call on it fails or
// does nothing. The level starts shared, so capture comes only from an explicit exclusive level.
struct Device {
  bool created = false;
  bool acquired = false;
  PlatHandle window = 0;
  int32_t level = kMouseLevelShared;
};

// There is one keyboard and one mouse for the whole process: creating again resets the existing
// one instead of making a second.
Device keyboard;
Device mouse;
PlatMouseReading pending;  // movement and wheel since the last reading

// Acquisition is recomputed from the focus on each call, so a failed acquire also drops an earlier
// acquisition.
bool Acquire(Device& device) {
  if (!device.created) return false;
  device.acquired = HasFocus(device.window);
  return device.acquired;
}

// A device loses its acquisition with the focus.
bool StillAcquired(Device& device) {
  // This only clears the flag. A device whose window gets the focus back stays unacquired until it
  // is acquired again.
  if (device.acquired && !HasFocus(device.window)) device.acquired = false;
  return device.acquired;
}

// Relative mouse mode is on only for a created, acquired mouse at the exclusive level. The calls
// that change the mouse's acquisition call this, so SDL's mode follows them.
void ApplyMouseCapture() {
  const bool capture = mouse.created && mouse.acquired && mouse.level == kMouseLevelExclusive;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

// The layer exists only if SDL video was started elsewhere; nothing is started here, so releasing
// has nothing to undo.
bool LayerCreate() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
void LayerRelease() {}

PlatHandle ActiveWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
  return reinterpret_cast<PlatHandle>(SDL_GetKeyboardFocus());
}

// The system reports itself as one without pointer input: one mouse.
void SystemVersion(int32_t* major, int32_t* minor) {
  *major = 6;
  *minor = 1;
}

bool KeyboardCreate() {
  keyboard = Device{};
  keyboard.created = true;
  return true;
}
// The window is kept even when acquiring fails, so a later acquire checks the focus against it.
bool KeyboardAcquire(PlatHandle window) {
  keyboard.window = window;
  return Acquire(keyboard);
}
void KeyboardUnacquire() { keyboard.acquired = false; }
// While the focus is gone, the buffer is left untouched and false is returned.
bool KeyboardState(uint8_t keys[256]) {
  if (!StillAcquired(keyboard)) return false;
  PlatKeyboardRead(keys);
  return true;
}
void KeyboardRelease() { keyboard = Device{}; }

// Pending movement is cleared as well, so motion from an earlier device is not carried over.
bool MouseCreate() {
  mouse = Device{};
  mouse.created = true;
  pending = PlatMouseReading{};
  return true;
}
bool MouseSetLevel(PlatHandle window, int32_t level) {
  // The window and level change only on a created mouse that is not acquired; an acquired mouse
  // must be unacquired first.
  if (!mouse.created || mouse.acquired) return false;
  mouse.window = window;
  mouse.level = level;
  return true;
}
bool MouseAcquire() {
  const bool was = mouse.acquired;
  const bool now = Acquire(mouse);
  // Movement made while the device was not held is not counted.
  if (now && !was) pending = PlatMouseReading{};
  ApplyMouseCapture();
  return now;
}
void MouseUnacquire() {
  mouse.acquired = false;
  ApplyMouseCapture();
}
// If the focus was lost, capture is switched off and the pending movement is kept until the next
// acquire clears it.
bool MouseState(PlatMouseReading* reading) {
  if (!StillAcquired(mouse)) {
    ApplyMouseCapture();
    return false;
  }
  // Movement and wheel come from the sums made by SdlMouseDeviceTake, and the buttons from SDL's
  // current state, at 0x80 when down. Only the left, right and middle buttons are filled.
  const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
  *reading = pending;
  reading->buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
  reading->buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
  reading->buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
  // The read empties the sums, so a second read with no events in between gives zero movement.
  pending = PlatMouseReading{};
  return true;
}
void MouseRelease() {
  // Capture is switched off before the device state is wiped.
  mouse.acquired = false;
  ApplyMouseCapture();
  mouse = Device{};
}

// SDL's global mouse state is refreshed only by the X input extension's raw
// events, which synthetic input does not always produce; the X server is
// asked directly when the video runs on X.
bool XPointer(int32_t* x, int32_t* y, uint32_t* mask) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  SDL_Window* window = SDL_GetKeyboardFocus();
  // The focused window, else the window under the mouse, else the current GL window: any SDL
  // window is enough to reach the X connection.
  if (!window) window = SDL_GetMouseFocus();
  if (!window) window = SDL_GL_GetCurrentWindow();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // When video does not run on X11, this fails and the callers fall back to SDL's own state.
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  Window root, child;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned int buttons = 0;
  // The root coordinates are desktop pixels; the window-relative ones are not used.
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry, &wx, &wy, &buttons)) return false;
  if (x) *x = rx;
  if (y) *y = ry;
  if (mask) {
    *mask = 0;
    // On X, button 2 is the middle button and button 3 the right one, hence the crossed masks.
    if (buttons & Button1Mask) *mask |= kCursorLeft;
    if (buttons & Button3Mask) *mask |= kCursorRight;
    if (buttons & Button2Mask) *mask |= kCursorMiddle;
  }
  return true;
}

// Without video, and with no X pointer, the result is (0, 0).
void CursorPosition(int32_t* x, int32_t* y) {
  if (XPointer(x, y, nullptr)) return;
  int gx = 0, gy = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetGlobalMouseState(&gx, &gy);
  *x = gx;
  *y = gy;
}
void CursorSetPosition(int32_t x, int32_t y) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_WarpMouseGlobal(x, y);
}
void CursorShow(bool shown) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}
uint32_t CursorButtons() {
  uint32_t bits = 0;
  if (XPointer(nullptr, nullptr, &bits)) return bits;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
  const uint32_t state = SDL_GetGlobalMouseState(nullptr, nullptr);
  if (state & SDL_BUTTON_LMASK) bits |= kCursorLeft;
  if (state & SDL_BUTTON_RMASK) bits |= kCursorRight;
  if (state & SDL_BUTTON_MMASK) bits |= kCursorMiddle;
  return bits;
}

void ScreenToClient(PlatHandle window, int32_t* x, int32_t* y) { PlatWindowScreenToClient(window, x, y); }
// Converting (0,0) from screen to client gives the negated client origin. With the client at
// (100,50) that is (-100,-50), so client (10,20) becomes screen (110,70).
void ClientToScreen(PlatHandle window, int32_t* x, int32_t* y) {
  int32_t ox = 0, oy = 0;
  PlatWindowScreenToClient(window, &ox, &oy);
  *x -= ox;
  *y -= oy;
}
void WindowOuterSize(PlatHandle window, int32_t* width, int32_t* height) {
  // Only the size is asked for, so the position pointers are null.
  PlatWindowRect(window, nullptr, nullptr, width, height);
}

// The joystick entries come from joystick_linux.cpp; PlatInputSdl hands out this table.
const PlatInputBackend kSdl = {
    .layerCreate = LayerCreate,
    .layerRelease = LayerRelease,
    .activeWindow = ActiveWindow,
    .systemVersion = SystemVersion,
    .keyboardCreate = KeyboardCreate,
    .keyboardAcquire = KeyboardAcquire,
    .keyboardUnacquire = KeyboardUnacquire,
    .keyboardState = KeyboardState,
    .keyboardRelease = KeyboardRelease,
    .mouseCreate = MouseCreate,
    .mouseSetLevel = MouseSetLevel,
    .mouseAcquire = MouseAcquire,
    .mouseUnacquire = MouseUnacquire,
    .mouseState = MouseState,
    .mouseRelease = MouseRelease,
    .cursorPosition = CursorPosition,
    .cursorSetPosition = CursorSetPosition,
    .cursorShow = CursorShow,
    .cursorButtons = CursorButtons,
    .screenToClient = ScreenToClient,
    .clientToScreen = ClientToScreen,
    .windowOuterSize = WindowOuterSize,
    .joystickCount = SdlJoystickCount,
    .joystickOpen = SdlJoystickOpen,
    .joystickSetDeadZone = SdlJoystickSetDeadZone,
    .joystickNames = SdlJoystickNames,
    .joystickClose = SdlJoystickClose,
    .joystickRead = SdlJoystickRead,
    .joystickAcquire = SdlJoystickAcquire,
    .joystickReadIndex = SdlJoystickReadIndex,
    .joystickForceCapable = SdlJoystickForceCapable,
    .joystickForceReset = SdlJoystickForceReset,
    .joystickEffectCreate = SdlJoystickEffectCreate,
    .joystickEffectStart = SdlJoystickEffectStart,
    .joystickEffectRelease = SdlJoystickEffectRelease,
    .keyChar = SdlKeyChar,
};

}  // namespace

const PlatInputBackend& PlatInputSdl() { return kSdl; }

// Forgets both devices and any unread movement, and switches capture off, without going through
// the release calls.
void SdlInputDevicesReset() {
  keyboard = Device{};
  mouse = Device{};
  pending = PlatMouseReading{};
  ApplyMouseCapture();
}

void SdlMouseDeviceTake(const SDL_Event& event) {
  // Finger contacts arrive as pointer messages, not as mouse movement.
  if (event.type == SDL_MOUSEMOTION && event.motion.which != SDL_TOUCH_MOUSEID) {
    pending.dx += event.motion.xrel;
    pending.dy += event.motion.yrel;
  } else if (event.type == SDL_MOUSEWHEEL && event.wheel.which != SDL_TOUCH_MOUSEID) {
    // A flipped wheel reports an inverted y, so its sign is turned back. Each notch counts 120, so
    // two notches forward add 240.
    const int32_t notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
    pending.wheel += notches * 120;
  }
}
