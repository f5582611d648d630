// The mouse: a position in window pixels polled from the mouse device, the
// system cursor or a touch slot, with a frame snapshot per mouse record.
#include <cstdio>

#include "devices/input/input_devices.h"
#include "devices/state_reset.h"
#include "platform/input/input.h"
#include "runtime/engine_state.h"
#include "runtime/log_file.h"

namespace {

// MouseCount's answer on touch-capable systems; each index then reads a touch slot while the
// pointer is shown.
constexpr int32_t kMiceWithPointerInput = 32;
int32_t touchCapable = -1;  // -1 not yet asked, then 0 or 1

constexpr int32_t kCursorParkX = 200;
constexpr int32_t kCursorParkY = 200;

}  // namespace

// The next MouseCount runs the version check again.
void MouseStateReset() { touchCapable = -1; }

int32_t InputDevices::MouseCount() {
  if (touchCapable < 0) {
    int32_t major = 0, minor = 0;
    PlatInput().systemVersion(&major, &minor);
    char line[48];
    std::snprintf(line, sizeof(line), "Win: %d, %d\n", major, minor);
    LogAppend(line);
    // Version 6.2 and above counts as touch capable: 6.1 gives 0, while 6.2 and 10.0 give 1.
    touchCapable = (major > 6 || (major == 6 && minor >= 2)) ? 1 : 0;
  }
  return touchCapable ? kMiceWithPointerInput : 1;
}

void InputDevices::TouchRead(int32_t n, int32_t* x, int32_t* y, int32_t* buttons) {
  if (n < 0 || n >= kTouchSlotCount) return;
  const TouchSlot& slot = Engine().touchSlots[n];
  *x = slot.x;
  *y = slot.y;
  *buttons = slot.buttons;
}

int32_t InputDevices::MousePoll(int32_t* x, int32_t* y, int32_t* wheel) {
  const PlatInputBackend& plat = PlatInput();
  *wheel = 0;
  int32_t buttons = 0;
  // With an index at or above kTouchSlotCount, TouchRead leaves x and y as passed and the answer
  // is no buttons.
  if (MouseCount() > 1 && pointerShown == 1) {
    TouchRead(currentMouse, x, y, &buttons);
    return buttons;
  }
  if (mouse) {
    PlatMouseReading reading;
    bool read = plat.mouseState(&reading);
    if (!read) {
      // If the acquire fails, the level is set and acquire is retried, and this poll answers no
      // buttons with x and y unchanged.
      if (!plat.mouseAcquire()) {
        plat.mouseSetLevel(window, mouseCooperativeLevel);
        plat.mouseAcquire();
        return 0;
      }
      read = plat.mouseState(&reading);
    }
    if (read) {
      *wheel = reading.wheel > 0 ? 1 : reading.wheel < 0 ? -1 : 0;
      // Shown: the cursor's client position; hidden: the device's movement added to the incoming x
      // and y.
      if (pointerShown == 1) {
        plat.cursorPosition(x, y);
        plat.screenToClient(window, x, y);
      } else {
        *x += reading.dx;
        *y += reading.dy;
      }
      if (reading.buttons[0]) buttons |= 1;
      if (reading.buttons[1]) buttons |= 2;
      if (reading.buttons[2]) buttons |= 4;
    }
  } else {
    if (pointerShown == 1) {
      plat.cursorPosition(x, y);
      plat.screenToClient(window, x, y);
    } else {
      // The cursor is parked at one desktop point and its moves away summed.
      int32_t px = 0, py = 0;
      plat.cursorPosition(&px, &py);
      plat.cursorSetPosition(kCursorParkX, kCursorParkY);
      *x += px - kCursorParkX;
      *y += py - kCursorParkY;
    }
    const uint32_t bits = plat.cursorButtons();
    if (bits & kCursorLeft) buttons |= 1;
    if (bits & kCursorRight) buttons |= 2;
    if (bits & kCursorMiddle) buttons |= 4;
  }
  // Clamped to 0..outer size inclusive: x -5 gives 0, and x 900 with width 800 gives 800.
  int32_t width = 0, height = 0;
  plat.windowOuterSize(window, &width, &height);
  if (*x < 0) *x = 0;
  if (*y < 0) *y = 0;
  if (*x > width) *x = width;
  if (*y > height) *y = height;
  return buttons;
}

// Snapshot 0 leaves the frame position and adds this poll's wheel steps to the record; snapshot 1
// moves the frame position to the current point and zeroes the wheel.
void InputDevices::MouseReadState(int16_t state[6], uint8_t snapshot) {
  MouseRecord& m = Current();
  int32_t w = 0, x, y, buttons;
  // Shown: the poll starts from the frame position and is stored only by a snapshot. Hidden: it
  // starts from the raw sum, which is stored back at once.
  if (pointerShown == 1) {
    x = m.frameX;
    y = m.frameY;
    buttons = MousePoll(&x, &y, &w);
  } else {
    x = m.x;
    y = m.y;
    buttons = MousePoll(&x, &y, &w);
    m.x = x;
    m.y = y;
  }
  state[0] = static_cast<int16_t>(buttons & 1);
  state[1] = static_cast<int16_t>((buttons >> 1) & 1);
  state[2] = static_cast<int16_t>((buttons >> 2) & 1);
  // Measured from the frame position: frame 100 and now 130 gives 30, narrowed to 16 bits.
  state[3] = static_cast<int16_t>(x - m.frameX);
  state[4] = static_cast<int16_t>(y - m.frameY);
  state[5] = static_cast<int16_t>(w + m.wheel);
  if (!snapshot) {
    m.wheel = w + m.wheel;
    return;
  }
  if (pointerShown == 1) {
    m.x = m.frameX = x;
    m.y = m.frameY = y;
  } else {
    m.frameX = m.x;
    m.frameY = m.y;
  }
  m.wheel = 0;
}

bool InputDevices::MouseAnyButton() {
  int16_t state[6];
  // Snapshots the current record once per record in the array, then reads once without a snapshot
  // for the answer.
  for (int32_t i = mice.count; i > 0; --i) MouseReadState(state, 1);
  MouseReadState(state, 0);
  return state[0] != 0 || state[1] != 0 || state[2] != 0;
}

void InputDevices::MouseSelectIndex(int32_t n) {
  const int32_t count = MouseCount();
  // Clamped to 0..count-1: 40 with a count of 32 gives 31.
  currentMouse = n < 0 ? 0 : (n < count - 1 ? n : count - 1);
  // Records are appended up to count, so currentMouse indexes a real record.
  if (currentMouse >= mice.count) {
    while (mice.count < count) mice.Append(MouseRecord{});
  }
}

void InputDevices::PointerShow(bool shown) {
  const PlatInputBackend& plat = PlatInput();
  if (mouse) {
    plat.mouseUnacquire();
    mouseCooperativeLevel = shown ? kMouseLevelShared : kMouseLevelExclusive;
    plat.mouseSetLevel(window, mouseCooperativeLevel);
    plat.mouseAcquire();
  }
  if (!shown) {
    plat.cursorShow(false);
    pointerShown = 0;
    return;
  }
  // Only a change from hidden to shown moves the system cursor to the frame position in screen
  // coordinates.
  if (pointerShown == 0 && mice.count > 0) {
    int32_t x = Current().frameX, y = Current().frameY;
    plat.clientToScreen(window, &x, &y);
    plat.cursorSetPosition(x, y);
  }
  plat.cursorShow(true);
  pointerShown = 1;
}
