// Keyboard state in the engine's key numbers: the PC keyboard's set-1 scan
// codes, extended keys plus 128 (1 Escape, 28 Enter, 56 left Alt, 62 F4,
// 200 Up...). A key that is down reads 0x80.
//
// Beside it, the input devices the input object binds: the device layer with
// its keyboard and mouse devices, the system cursor, the window geometry the
// mouse is measured against, and the game controllers. SDL2 behind it; tests
// switch in a scripted fake (platform/input/input_fake.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/window/window.h"

// Fills the 256 key bytes from the keyboard state as of the last message pump.
void PlatKeyboardRead(uint8_t keys[256]);

// The engine key number of an SDL scancode; 0 when the key has none.
uint8_t PlatKeyFromScancode(int32_t scancode);

// One reading of the mouse device: movement and wheel since the last reading
// (the wheel in steps of 120 per notch), and the three buttons (non-zero = down).
struct PlatMouseReading {
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t wheel = 0;
  uint8_t buttons[3] = {0, 0, 0};
};

// Cooperative levels of the mouse device: exclusive captures the mouse and
// hides the cursor (movement is unbounded); non-exclusive leaves both alone.
constexpr int32_t kMouseLevelExclusive = 5;
constexpr int32_t kMouseLevelShared = 6;

// Button bits of the system cursor's buttons.
constexpr uint32_t kCursorLeft = 1, kCursorRight = 2, kCursorMiddle = 4;

// The hat of a game controller at rest.
constexpr uint32_t kJoystickHatCentred = 0xFFFFFFFF;
constexpr int32_t kJoystickAxisCount = 6;
constexpr int32_t kJoystickButtonCount = 32;

// One reading of a game controller: the axes X, Y, Z and the rotations about
// X, Y and Z from -32768 to 32767 (0 = centred; an axis the controller lacks
// reads 0), the first hat in hundredths of a degree clockwise from north, and
// the buttons (0x80 = pressed).
struct PlatJoystickReading {
  int32_t axes[kJoystickAxisCount] = {};
  uint32_t hat = kJoystickHatCentred;
  uint8_t buttons[kJoystickButtonCount] = {};
};

// A constant force: the direction it pushes as x and y (each -32767 to
// 32767), the magnitude (0 to 10000 = full) and how long one play lasts.
struct PlatConstantForce {
  int32_t directionX = 0;
  int32_t directionY = 0;
  int32_t magnitude = 0;
  uint32_t durationMicros = 0;
};

struct PlatInputBackend {
  // The device layer; false when it cannot be had (the input object then
  // takes its fallbacks).
  bool (*layerCreate)();
  void (*layerRelease)();
  // The window holding the keyboard focus (0 = none of ours).
  PlatHandle (*activeWindow)();
  // The system version the input object reports; below 6.2 the system has no
  // pointer input and there is one mouse.
  void (*systemVersion)(int32_t* major, int32_t* minor);

  // The keyboard device. Acquire succeeds only while the window has the
  // focus; a read fails while the device is not acquired.
  bool (*keyboardCreate)();
  bool (*keyboardAcquire)(PlatHandle window);
  void (*keyboardUnacquire)();
  bool (*keyboardState)(uint8_t keys[256]);
  void (*keyboardRelease)();

  // The mouse device, the same way; SetLevel takes kMouseLevel*.
  bool (*mouseCreate)();
  bool (*mouseSetLevel)(PlatHandle window, int32_t level);
  bool (*mouseAcquire)();
  void (*mouseUnacquire)();
  bool (*mouseState)(PlatMouseReading* reading);
  void (*mouseRelease)();

  // The system cursor, in desktop pixels, and its buttons as they are now.
  void (*cursorPosition)(int32_t* x, int32_t* y);
  void (*cursorSetPosition)(int32_t x, int32_t y);
  void (*cursorShow)(bool shown);
  uint32_t (*cursorButtons)();

  // Window geometry: desktop <-> client pixels, and the outer size (frame included).
  void (*screenToClient)(PlatHandle window, int32_t* x, int32_t* y);
  void (*clientToScreen)(PlatHandle window, int32_t* x, int32_t* y);
  void (*windowOuterSize)(PlatHandle window, int32_t* width, int32_t* height);

  // Game controllers: the attached count; open by index (0 = failed); the
  // dead zone of one axis (false when the controller lacks the axis); the
  // instance and product names copied into out with at most size bytes
  // including the NUL; close.
  int32_t (*joystickCount)();
  uintptr_t (*joystickOpen)(int32_t index);
  bool (*joystickSetDeadZone)(uintptr_t joystick, int32_t axis);
  void (*joystickNames)(uintptr_t joystick, char* instance, char* product, size_t size);
  void (*joystickClose)(uintptr_t joystick);
  // Reads an open controller afresh; false when it cannot be read (it was
  // unplugged, or lost to the window's focus).
  bool (*joystickRead)(uintptr_t joystick, PlatJoystickReading* reading);
  // Binds a controller that failed a read to the window again; false when it
  // stays unreadable.
  bool (*joystickAcquire)(uintptr_t joystick, PlatHandle window);
  // Without the device layer: reads the attached controller at index afresh
  // (nothing stays open); false when there is none.
  bool (*joystickReadIndex)(int32_t index, PlatJoystickReading* reading);

  // Force feedback of an open controller: whether it plays constant forces;
  // a reset stops every effect playing on it; an effect is made (0 = failed,
  // for instance when the device's effect memory is full), started for a
  // number of plays, and released, which stops it and frees its room.
  bool (*joystickForceCapable)(uintptr_t joystick);
  void (*joystickForceReset)(uintptr_t joystick);
  uintptr_t (*joystickEffectCreate)(uintptr_t joystick, const PlatConstantForce& force);
  bool (*joystickEffectStart)(uintptr_t joystick, uintptr_t effect, uint32_t iterations);
  void (*joystickEffectRelease)(uintptr_t joystick, uintptr_t effect);

  // The character a key gives with the current layout and the key bytes
  // (shift, caps lock, control); 0 when none.
  uint8_t (*keyChar)(uint8_t key, const uint8_t keys[256]);
};

// The backend in use: SDL's unless a fake is switched in.
const PlatInputBackend& PlatInput();
// Null brings the real one back.
void PlatInputSetBackend(const PlatInputBackend* backend);

// The SDL backend itself.
const PlatInputBackend& PlatInputSdl();
