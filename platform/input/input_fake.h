// An input layer for tests: it answers from a script (keys down, the next
// mouse reading, the cursor, the focus, the controllers attached and what
// they read) and records every call that changes a device and every force
// effect made, so polling, capture, enumeration and force feedback are
// checked without a display or a force-feedback controller.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"

struct InputFakeJoystick {
  InputFakeJoystick(std::string n = "", int32_t a = 2, bool o = true) : name(std::move(n)), axes(a), opens(o) {}
  std::string name;
  int32_t axes = 2;
  bool opens = true;
  // What a reading gives; a controller that is not readable fails its
  // readings until a re-acquisition succeeds (when reacquires is set).
  PlatJoystickReading reading;
  bool readable = true;
  bool reacquires = false;
  // Force feedback: whether it plays constant forces, and how many effects
  // its memory holds at once.
  bool force = false;
  int32_t effectRoom = 1;
};

// One effect made on a controller, as it was made and started.
struct InputFakeEffect {
  int32_t joystick = 0;
  PlatConstantForce force;
  uint32_t iterations = 0;  // 0 until started
  bool released = false;
};

struct InputFake {
  bool layerAvailable = true;
  bool keyboardCreates = true;
  bool mouseCreates = true;
  bool mouseLevelWorks = true;
  // Whether `window` has the focus: acquiring needs it, and a device loses
  // its acquisition when it goes.
  bool focused = true;
  PlatHandle window = 0x100;
  int32_t versionMajor = 6;
  int32_t versionMinor = 1;

  uint8_t keys[256] = {};
  int32_t keyboardReads = 0;  // successful reads of the keyboard device

  // The mouse device's next reading; movement and wheel are used up by a read.
  PlatMouseReading mouse;
  // Called before each reading of the mouse device, to script it over time.
  void (*beforeMouseRead)(InputFake& fake) = nullptr;
  int32_t mouseReads = 0;
  bool mouseAcquired = false;
  int32_t mouseLevel = 0;

  int32_t cursorX = 0;  // desktop pixels
  int32_t cursorY = 0;
  bool cursorShown = true;
  uint32_t cursorButtons = 0;

  // The window's client origin on the desktop and its outer size.
  int32_t clientX = 100;
  int32_t clientY = 50;
  int32_t outerWidth = 800;
  int32_t outerHeight = 480;

  std::vector<InputFakeJoystick> joysticks;
  std::vector<InputFakeEffect> effects;
  std::vector<std::string> calls;
};

// Routes the input layer to the fake until InputFakeRemove.
void InputFakeInstall(InputFake* fake);
void InputFakeRemove();
