/*
 * Builds and tears down the input object. InputConstruct gives it one mouse record. InputInit
 * creates the platform input layer and seeds that record from the cursor's client position.
 * Without the layer, controllers are only counted and named and the key table is marked absent;
 * otherwise it creates the keyboard, captures the mouse exclusively or shows the pointer, and
 * opens up to kMaxJoysticks controllers. InputDestroy returns the mouse to the shared level, puts
 * a hidden cursor back at the frame position, then releases effects, controllers, devices and the
 * layer.
 */
#include "devices/input/input_devices.h"

#include <cstring>

#include "platform/input/input.h"
#include "runtime/log_file.h"

namespace {

// The controllers found by one enumeration, before they join the object.
struct JoyEnumContext {
  int32_t count = 0;
  // Opened handles, in the order they were accepted.
  uintptr_t devices[kMaxJoysticks] = {};
  // Names joined as instance, then ", ", then product.
  char names[kMaxJoysticks][kJoystickNameSize] = {};
};

// One attached controller: opened, both stick axes given their dead zone, and
// named "instance, product". A controller that cannot take the dead zone is
// closed again and leaves no gap in the list.
void JoyEnumCallback(JoyEnumContext& context, int32_t index) {
  const PlatInputBackend& plat = PlatInput();
  // A controller that cannot be opened is skipped and takes no slot.
  const uintptr_t device = plat.joystickOpen(index);
  if (!device) return;
  if (!plat.joystickSetDeadZone(device, 0) || !plat.joystickSetDeadZone(device, 1)) {
    plat.joystickClose(device);
    return;
  }
  char instance[kJoystickPartSize];
  char product[kJoystickPartSize];
  plat.joystickNames(device, instance, product, kJoystickPartSize);
  char* name = context.names[context.count];
  std::strcpy(name, instance);
  std::strcat(name, ", ");
  std::strcat(name, product);
  // The count grows only here, after the name is written, so devices and names stay at matching
  // indices.
  context.devices[context.count++] = device;
}

void JoystickEnumerate(InputDevices& input) {
  JoyEnumContext context;
  const int32_t attached = PlatInput().joystickCount();
  // Stops once kMaxJoysticks controllers are accepted, even if more are attached.
  for (int32_t i = 0; i < attached && context.count < kMaxJoysticks; ++i) JoyEnumCallback(context, i);
  input.joystickCount = context.count;
  for (int32_t i = 0; i < context.count; ++i) {
    input.joysticks[i] = context.devices[i];
    std::memcpy(input.joystickNames[i], context.names[i], kJoystickNameSize);
  }
}

// Without the device layer: the controllers are only counted and named.
void JoystickFallback(InputDevices& input) {
  const PlatInputBackend& plat = PlatInput();
  int32_t n = plat.joystickCount();
  // For example, 12 attached gives 10.
  input.joystickCount = n < kMaxJoysticks ? n : kMaxJoysticks;
  for (int32_t i = 0; i < input.joystickCount; ++i) {
    // The name stays empty for a controller that cannot be opened; each handle is closed again, so
    // joysticks stays empty and JoyGetState falls back to reading by index.
    input.joystickNames[i][0] = 0;
    const uintptr_t device = plat.joystickOpen(i);
    if (!device) continue;
    char instance[kJoystickPartSize];
    // Only the product part lands in the slot; the instance part is dropped.
    plat.joystickNames(device, instance, input.joystickNames[i], kJoystickPartSize);
    plat.joystickClose(device);
  }
}

}  // namespace

void InputConstruct(InputDevices& input) {
  // InputInit writes mice[currentMouse], so this record must exist before it runs.
  input.mice.Append(MouseRecord{});
  input.currentMouse = 0;
}

void KeyMapInit(InputDevices& input, uint8_t identity) {
  // Identity 1 maps each key code i to i; any other value fills the table with 255 and marks the
  // keyboard absent.
  if (identity == 1) {
    for (int32_t i = 0; i < 256; ++i) input.keyMap[i] = static_cast<uint16_t>(i);
    return;
  }
  // No operation reads the table; only the keyboard's absence matters.
  for (uint16_t& entry : input.keyMap) entry = 255;
  input.keyboard = false;
}

void InputInit(InputDevices& input, uintptr_t window, uintptr_t instance, uint8_t captureMouse) {
  const PlatInputBackend& plat = PlatInput();
  input.currentMouse = 0;
  input.input = plat.layerCreate();
  if (!input.input) LogAppend("No DX_Input\n");

  input.window = window;
  MouseRecord& m = input.mice[input.currentMouse];
  int32_t cx = 0, cy = 0;
  plat.cursorPosition(&cx, &cy);
  // Screen to client coordinates, so the record starts where the pointer is.
  plat.screenToClient(window, &cx, &cy);
  m.x = m.frameX = cx;
  m.y = m.frameY = cy;
  std::memset(input.keyState, 0, sizeof(input.keyState));

  // Without the layer there is no keyboard or mouse device, and pointerShown keeps its value.
  if (!input.input) {
    JoystickFallback(input);
    KeyMapInit(input, 0);
    return;
  }

  input.keyboard = plat.keyboardCreate();
  // A failed first acquire is only logged; KeyboardPoll acquires again before each read.
  if (input.keyboard && !plat.keyboardAcquire(window)) LogAppend("can't aquire keyboard - first try\n");
  KeyMapInit(input, input.keyboard ? 1 : 0);
  input.pointerShown = 0;

  if (captureMouse) {
    input.mouse = plat.mouseCreate();
    if (input.mouse) {
      input.mouseCooperativeLevel = kMouseLevelExclusive;
      // The failure is logged only when setting the level succeeded but the acquire failed.
      if (plat.mouseSetLevel(window, kMouseLevelExclusive) && !plat.mouseAcquire()) {
        LogAppend("can't aquire mouse - first try\n");
        LogAppend("No DX_Mouse\n");
      }
    }
  } else {
    // Without capture, the system pointer is shown and pointerShown becomes 1.
    input.PointerShow(true);
  }

  JoystickEnumerate(input);
}

void InputDestroy(InputDevices& input) {
  const PlatInputBackend& plat = PlatInput();
  if (input.mouse) {
    plat.mouseUnacquire();
    input.mouseCooperativeLevel = kMouseLevelShared;
    plat.mouseSetLevel(input.window, kMouseLevelShared);
    plat.mouseAcquire();
  }
  // While the pointer is hidden, the system cursor goes to the frame position in screen
  // coordinates, as PointerShow does.
  if (input.pointerShown == 0 && input.mice.count > 0) {
    const MouseRecord& m = input.mice[input.currentMouse];
    int32_t x = m.frameX, y = m.frameY;
    plat.clientToScreen(input.window, &x, &y);
    plat.cursorSetPosition(x, y);
  }
  plat.cursorShow(true);
  input.pointerShown = 1;

  if (input.mouse) {
    plat.mouseUnacquire();
    plat.mouseRelease();
    input.mouse = false;
  }
  if (input.keyboard) {
    plat.keyboardUnacquire();
    plat.keyboardRelease();
    input.keyboard = false;
  }
  for (int32_t i = 0; i < kMaxJoysticks; ++i) {
    // Each effect is released before its controller is closed.
    if (input.joysticks[i] && input.joystickEffects[i])
      plat.joystickEffectRelease(input.joysticks[i], input.joystickEffects[i]);
    input.joystickEffects[i] = 0;
    if (input.joysticks[i]) plat.joystickClose(input.joysticks[i]);
    input.joysticks[i] = 0;
  }
  if (input.input) plat.layerRelease();
  input.input = false;
  input.mice.Clear(true);
  input.typedChars.Clear(true);
}
