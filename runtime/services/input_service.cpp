#include "runtime/services/input_service.h"

#include <cstring>
#include <new>

#include "platform/input/input.h"
#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

// The stand-in input object: the keyboard comes from platform/, polled as the
// input object polls it (re-read when the poll count passes 100); one mouse
// record that never moves.
struct StandInInput {
  // One byte per key code as PlatKeyboardRead fills it; bit 7 set means the key is down.
  uint8_t keys[256] = {};
  int32_t pollCount = 0;
  GrowArray<uint8_t> typed;
  uintptr_t window = 0;
  int32_t pointerShown = 1;
};

StandInInput* Self(InputDevices* input) { return reinterpret_cast<StandInInput*>(input); }

InputDevices* Construct() {
  // If allocation fails, it is reported through ValueFail with the out-of-memory code.
  StandInInput* input = new (std::nothrow) StandInInput;
  if (!input) ValueFail(kErrorOutOfMemory);
  return reinterpret_cast<InputDevices*>(input);
}
void Init(InputDevices* input, uintptr_t window, uintptr_t, bool) { Self(input)->window = window; }
void Destroy(InputDevices* input) { delete Self(input); }
void SetWindow(InputDevices* input, uintptr_t window) { Self(input)->window = window; }
void PointerShow(InputDevices* input, int32_t shown) { Self(input)->pointerShown = shown != 0; }

bool KeyState(InputDevices* input, uint8_t key) {
  StandInInput* self = Self(input);
  // The 101st poll of a fresh object is the first to read the keyboard, and each later reading
  // comes after 101 more polls. KeyPollReset's 100000 makes the very next poll reread.
  if (++self->pollCount > 100) {
    self->pollCount = 0;
    PlatKeyboardRead(self->keys);
  }
  return (self->keys[key] & 0x80) != 0;
}

int32_t MouseCount(InputDevices*) { return 1; }
void MouseSnapshot(InputDevices*) {}
// Null pointers are skipped; each of the others gets 0, so the mouse never moves and no button is
// down.
void MouseState(InputDevices*, int32_t* x, int32_t* y, int32_t* button1, int32_t* button2) {
  if (x) *x = 0;
  if (y) *y = 0;
  if (button1) *button1 = 0;
  if (button2) *button2 = 0;
}
void KeyPollReset(InputDevices* input) { Self(input)->pollCount = 100000; }
GrowArray<uint8_t>* TypedQueue(InputDevices* input) { return &Self(input)->typed; }
void PointerReapply(InputDevices*) {}

// These are positional, so their order must follow the fields of InputService.
const InputService kStandIn = {Construct,  Init,          Destroy,    SetWindow,    PointerShow, KeyState,
                               MouseCount, MouseSnapshot, MouseState, KeyPollReset, TypedQueue, PointerReapply};

const InputService* registered = nullptr;

}  // namespace

void InputServiceSet(const InputService* service) { registered = service; }
const InputService& InputServiceGet() { return registered ? *registered : kStandIn; }
