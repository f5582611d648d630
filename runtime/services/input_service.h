// What start-up, the frame step, the window procedure and shutdown need of
// the input object. The input subsystem (devices/) implements this table and
// registers it before start-up through the program's ProgramRegisterServices
// (program/) with InputServiceSet. Until then a stand-in answers: an
// object with the keyboard read from platform/ (so the exit keys work), one
// mouse record and the typed-character queue.
#pragma once
#include <cstdint>

#include "values/arrays/grow_array.h"

class InputDevices;

struct InputService {
  // InputConstruct (new): empty queue, one mouse record, no devices.
  InputDevices* (*construct)();
  // InputInit: sets up the devices for the window; mouse exclusive when the flag is set.
  void (*init)(InputDevices* input, uintptr_t window, uintptr_t instance, bool mouseExclusive);
  // InputDestroy, then delete.
  void (*destroy)(InputDevices* input);
  // The window the devices are bound to.
  void (*setWindow)(InputDevices* input, uintptr_t window);
  // MousePointerShow: shown when not 0.
  void (*pointerShow)(InputDevices* input, int32_t shown);
  // KeyState: polls the keyboard, then whether the key's byte has bit 7 set.
  bool (*keyState)(InputDevices* input, uint8_t key);
  // The number of mouse records.
  int32_t (*mouseCount)(InputDevices* input);
  // MouseReadState with the snapshot flag, on the current mouse.
  void (*mouseSnapshot)(InputDevices* input);
  // MouseState: position and buttons 1 and 2 (0 or 1).
  void (*mouseState)(InputDevices* input, int32_t* x, int32_t* y, int32_t* button1, int32_t* button2);
  // The key-poll count := 100000, so the next poll reads the keyboard again.
  void (*keyPollReset)(InputDevices* input);
  // The typed-character queue.
  GrowArray<uint8_t>* (*typedQueue)(InputDevices* input);
  // MousePointerShow once more with the pointer's current state.
  void (*pointerReapply)(InputDevices* input);
};

void InputServiceSet(const InputService* service);
const InputService& InputServiceGet();
