/*
 * Wraps the input object's operations as the plain functions of one InputService table and
 * registers it. Construct allocates the object and runs InputConstruct. Init and Destroy pair with
 * it. MouseSnapshot reads the current mouse with a snapshot, and KeyPollReset makes the next
 * keyboard poll read the device.
 */
#include "devices/input/input_registration.h"

#include <new>

#include "devices/input/input_commands.h"
#include "devices/input/input_devices.h"
#include "runtime/services/input_service.h"
#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {


InputDevices* Construct() {
  auto* input = new (std::nothrow) InputDevices;
  if (input == nullptr) ValueFail(kErrorOutOfMemory);
  InputConstruct(*input);
  return input;
}

void Init(InputDevices* input, uintptr_t window, uintptr_t instance, bool captureMouse) {
  InputInit(*input, window, instance, captureMouse ? 1 : 0);
}

void Destroy(InputDevices* input) {
  InputDestroy(*input);
  // InputDestroy runs first, so devices are released before the memory goes.
  delete input;
}

void SetWindow(InputDevices* input, uintptr_t window) { input->window = window; }
void PointerShow(InputDevices* input, int32_t shown) { input->PointerShow(shown != 0); }

bool KeyDown(InputDevices* input, uint8_t key) { return input->KeyDown(key); }

int32_t MouseRecords(InputDevices* input) { return input->mice.count; }

void MouseSnapshot(InputDevices* input) {
  int16_t scratch[6];
  input->MouseReadState(scratch, 1);
}

// kKeyPollForce is past the 100 polls per read, so the next KeyDown reads the keyboard.
void KeyPollReset(InputDevices* input) { input->keyPollCount = kKeyPollForce; }
GrowArray<uint8_t>* TypedQueue(InputDevices* input) { return &input->typedChars; }
// Applies the mouse level and cursor visibility again from the stored flag.
void PointerReapply(InputDevices* input) { input->PointerShow(input->pointerShown != 0); }

// The runtime asks for the engine's one object; MouseState reads it.
void State(InputDevices*, int32_t* x, int32_t* y, int32_t* b1, int32_t* b2) { MouseState(x, y, b1, b2); }

const InputService kInput = {Construct,    Init,          Destroy, SetWindow,    PointerShow, KeyDown,
                             MouseRecords, MouseSnapshot, State,   KeyPollReset, TypedQueue,  PointerReapply};

}  // namespace

void InputRegister() { InputServiceSet(&kInput); }
