// Key states, read from the keyboard device at most once per frame (the frame
// reset forces the next poll), and the typed-character queue the message pump
// fills.
#include <cstring>

#include "devices/input/input_devices.h"
#include "platform/input/input.h"

namespace {
constexpr int32_t kPollsPerRead = 100;
}  // namespace

void InputDevices::KeyboardPoll() {
  const int32_t n = keyPollCount + 1;
  if (n <= kPollsPerRead) {
    keyPollCount = n;
    return;
  }
  keyPollCount = 0;
  const PlatInputBackend& plat = PlatInput();
  // A window in the background keeps the states it had.
  if (plat.activeWindow() != window) return;
  std::memset(keyState, 0, sizeof(keyState));
  if (!keyboard) return;
  // A lost device is taken back first; a failed read leaves every key up.
  plat.keyboardAcquire(window);
  if (!plat.keyboardState(keyState)) std::memset(keyState, 0, sizeof(keyState));
}

bool InputDevices::KeyDown(uint8_t key) {
  KeyboardPoll();
  return keyboard && (keyState[key] & 0x80) != 0;
}

int8_t InputDevices::KeyQueuePop() {
  if (typedChars.count == 0) return 0;
  uint8_t c = typedChars[0];
  std::memmove(typedChars.data, typedChars.data + 1, static_cast<size_t>(typedChars.count - 1));
  --typedChars.count;
  if (c == 13) c = 10;
  return static_cast<int8_t>(c);
}

bool InputDevices::KeyQueueDiscard() { return KeyQueuePop() != 0; }

int8_t InputDevices::KeyToAscii(uint32_t scanCode) {
  switch (scanCode) {
    case 29: case 42: case 54: case 56: case 58: case 69: case 221: return 0;
    case 28: case 156: return 10;
    case 14: return 8;
    default: break;
  }
  if (scanCode > 255) return 0;
  const uint8_t c = PlatInput().keyChar(static_cast<uint8_t>(scanCode), keyState);
  if (c >= 1 && c <= 31 && c != 8 && c != 10) return 0;
  return static_cast<int8_t>(c);
}
