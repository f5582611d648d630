// InputDevices: the one input object of a running program. Start-up makes it
// with new and runs InputConstruct, then InputInit, which binds the keyboard,
// the mouse and up to 10 game controllers of platform's input layer to the
// main window; shutdown runs InputDestroy and deletes it. The pointer lives in
// the engine state; every input command acts on that one object.
#pragma once
#include <cstdint>

#include "values/arrays/grow_array.h"

constexpr int32_t kMaxJoysticks = 10;
constexpr int32_t kJoystickNameSize = 522;  // two names of up to 260 bytes and ", "
constexpr int32_t kJoystickPartSize = 260;
constexpr int32_t kTypedCharLimit = 16;
constexpr int32_t kKeyPollForce = 100000;

// One mouse: the raw position (window pixels while the pointer is shown,
// summed movement while it is hidden), the position at the last frame
// snapshot, and the wheel steps since that snapshot.
struct MouseRecord {
  int32_t x = 0;
  int32_t y = 0;
  int32_t frameX = 100;
  int32_t frameY = 100;
  int32_t wheel = 0;
};

// A hat at rest, and the state record of a game controller as every joystick
// command reads it: the axes X, Y, Z and the rotations about them, two
// sliders, four hats (hundredths of a degree clockwise from north) and 32
// buttons (bit 7 set = pressed).
constexpr uint32_t kJoyPovCentred = 0xFFFFFFFF;
struct JoystickState {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  int32_t rx = 0;
  int32_t ry = 0;
  int32_t rz = 0;
  int32_t sliders[2] = {};
  uint32_t pov[4] = {kJoyPovCentred, kJoyPovCentred, kJoyPovCentred, kJoyPovCentred};
  uint8_t buttons[32] = {};
};

class InputDevices {
 public:
  // Keyboard and typed characters.
  void KeyboardPoll();
  // KeyboardPoll, then whether the keyboard device shows the key down.
  bool KeyDown(uint8_t key);
  int8_t KeyQueuePop();
  bool KeyQueueDiscard();
  int8_t KeyToAscii(uint32_t scanCode);

  // Mice and touch slots.
  int32_t MouseCount();
  int32_t MousePoll(int32_t* x, int32_t* y, int32_t* wheel);
  void MouseReadState(int16_t state[6], uint8_t snapshot);
  bool MouseAnyButton();
  void MouseSelectIndex(int32_t n);
  void TouchRead(int32_t n, int32_t* x, int32_t* y, int32_t* buttons);
  // Shows (true) or hides the system pointer and sets the mouse's capture to match.
  void PointerShow(bool shown);

  // Game controllers. JoyGetState reads controller n afresh; it is false
  // only for an index with no controller that the fallback cannot read
  // either, and a controller that cannot be read gives the centred state.
  bool JoyGetState(JoystickState* state, int32_t n);
  // The name of controller n, the empty text outside 0..count-1.
  void JoyGetName(char buffer[kJoystickNameSize], int32_t n);
  int32_t JoyGetCount();
  // Plays a constant force on controller n, when it has force feedback:
  // duration in milliseconds, x and y from -1 to 1.
  void JoySetForce(int32_t n, uint32_t iterations, float duration, float x, float y);

  int32_t keyPollCount = 0;
  GrowArray<uint8_t> typedChars{128, 512};
  GrowArray<MouseRecord> mice{1, 4};
  int32_t currentMouse = 0;
  bool input = false;     // the device layer
  bool keyboard = false;  // the keyboard device
  bool mouse = false;     // the mouse device (else the system cursor)
  uintptr_t joysticks[kMaxJoysticks] = {};
  char joystickNames[kMaxJoysticks][kJoystickNameSize] = {};
  uint8_t keyState[256] = {};
  uintptr_t window = 0;
  uint8_t pointerShown = 0;
  int32_t mouseCooperativeLevel = 0;
  int32_t joystickCount = 0;
  uint16_t keyMap[256] = {};
  // The force effect last made on each controller, released before the next.
  uintptr_t joystickEffects[kMaxJoysticks] = {};

 private:
  MouseRecord& Current() { return mice[currentMouse]; }
};

void InputConstruct(InputDevices& input);
void InputInit(InputDevices& input, uintptr_t window, uintptr_t instance, uint8_t captureMouse);
void InputDestroy(InputDevices& input);
void KeyMapInit(InputDevices& input, uint8_t identity);
