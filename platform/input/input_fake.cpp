/*
 * Implements every entry of the input backend over a test-owned InputFake: each call reads or
 * changes its fields, and calls with side effects append a line to fake->calls so a test can check
 * their order. Focus drives acquisition: acquiring succeeds only while focused, and a read after
 * focus is lost drops the acquisition and fails. Controller handles are the index plus one and
 * effect ids the position in fake->effects plus one, so 0 stays the failure value. Every entry
 * dereferences fake, so InputFakeInstall must run before any call.
 */
#include "platform/input/input_fake.h"

#include <cstring>
#include <string>

namespace {

InputFake* fake = nullptr;
// Cleared by InputFakeInstall, so each installation starts with the keyboard unacquired.
bool keyboardAcquired = false;

// Lines read like "mouse.level 5" or "cursor.set 10,20".
void Record(const std::string& call) { fake->calls.push_back(call); }
std::string Num(int64_t v) { return std::to_string(v); }

bool LayerCreate() { return fake->layerAvailable; }
void LayerRelease() { Record("layer.release"); }
PlatHandle ActiveWindow() { return fake->focused ? fake->window : 0; }
void SystemVersion(int32_t* major, int32_t* minor) {
  *major = fake->versionMajor;
  *minor = fake->versionMinor;
}

bool KeyboardCreate() { return fake->keyboardCreates; }
// The call is logged whatever the outcome; a window other than the fake's fails even while
// focused.
bool KeyboardAcquire(PlatHandle window) {
  Record("keyboard.acquire");
  keyboardAcquired = fake->focused && window == fake->window;
  return keyboardAcquired;
}
void KeyboardUnacquire() {
  Record("keyboard.unacquire");
  keyboardAcquired = false;
}
bool KeyboardState(uint8_t keys[256]) {
  // Once focus is lost, the keyboard stays unreadable until acquired again.
  if (!fake->focused) keyboardAcquired = false;
  if (!keyboardAcquired) return false;
  std::memcpy(keys, fake->keys, 256);
  ++fake->keyboardReads;
  return true;
}
void KeyboardRelease() {
  Record("keyboard.release");
  keyboardAcquired = false;
}

bool MouseCreate() { return fake->mouseCreates; }
// Logged even when refused; the level is stored only while mouseLevelWorks is set.
bool MouseSetLevel(PlatHandle, int32_t level) {
  Record("mouse.level " + Num(level));
  if (!fake->mouseLevelWorks) return false;
  fake->mouseLevel = level;
  return true;
}
bool MouseAcquire() {
  Record("mouse.acquire");
  fake->mouseAcquired = fake->focused;
  return fake->mouseAcquired;
}
void MouseUnacquire() {
  Record("mouse.unacquire");
  fake->mouseAcquired = false;
}
bool MouseState(PlatMouseReading* reading) {
  // The hook runs first, so a test can change focus or movement right before this read.
  if (fake->beforeMouseRead) fake->beforeMouseRead(*fake);
  ++fake->mouseReads;
  if (!fake->focused) fake->mouseAcquired = false;
  if (!fake->mouseAcquired) return false;
  *reading = fake->mouse;
  // Movement and wheel are deltas, zeroed after each successful read while buttons stay: dx 5
  // reads 5, then 0.
  fake->mouse.dx = fake->mouse.dy = fake->mouse.wheel = 0;
  return true;
}
void MouseRelease() {
  Record("mouse.release");
  fake->mouseAcquired = false;
}

void CursorPosition(int32_t* x, int32_t* y) {
  *x = fake->cursorX;
  *y = fake->cursorY;
}
void CursorSetPosition(int32_t x, int32_t y) {
  Record("cursor.set " + Num(x) + "," + Num(y));
  fake->cursorX = x;
  fake->cursorY = y;
}
void CursorShow(bool shown) {
  Record(shown ? "cursor.show" : "cursor.hide");
  fake->cursorShown = shown;
}
uint32_t CursorButtons() { return fake->cursorButtons; }

// The client origin is a fixed offset: x 300 with clientX 100 becomes 200.
void ScreenToClient(PlatHandle, int32_t* x, int32_t* y) {
  *x -= fake->clientX;
  *y -= fake->clientY;
}
void ClientToScreen(PlatHandle, int32_t* x, int32_t* y) {
  *x += fake->clientX;
  *y += fake->clientY;
}
void WindowOuterSize(PlatHandle, int32_t* width, int32_t* height) {
  *width = fake->outerWidth;
  *height = fake->outerHeight;
}

int32_t JoystickCount() { return static_cast<int32_t>(fake->joysticks.size()); }
uintptr_t JoystickOpen(int32_t index) {
  // A bad index or a controller that will not open returns 0 and logs nothing.
  if (index < 0 || index >= JoystickCount() || !fake->joysticks[index].opens) return 0;
  Record("joystick.open " + Num(index));
  // Index 0 becomes handle 1.
  return static_cast<uintptr_t>(index) + 1;
}
// Axes count from 0: a controller with 2 axes accepts 0 and 1.
bool JoystickSetDeadZone(uintptr_t joystick, int32_t axis) { return axis < fake->joysticks[joystick - 1].axes; }
void JoystickNames(uintptr_t joystick, char* instance, char* product, size_t size) {
  const std::string& name = fake->joysticks[joystick - 1].name;
  if (size == 0) return;
  // Both names get the same text, cut to size - 1 bytes plus the NUL: "Pad" with size 3 gives
  // "Pa".
  const size_t n = name.size() < size - 1 ? name.size() : size - 1;
  std::memcpy(instance, name.data(), n);
  instance[n] = 0;
  std::memcpy(product, name.data(), n);
  product[n] = 0;
}
// Logs the index, not the handle.
void JoystickClose(uintptr_t joystick) { Record("joystick.close " + Num(static_cast<int64_t>(joystick) - 1)); }

InputFakeJoystick& Joystick(uintptr_t joystick) { return fake->joysticks[joystick - 1]; }

bool JoystickRead(uintptr_t joystick, PlatJoystickReading* reading) {
  if (!Joystick(joystick).readable) return false;
  *reading = Joystick(joystick).reading;
  return true;
}
bool JoystickAcquire(uintptr_t joystick, PlatHandle) {
  Record("joystick.acquire " + Num(static_cast<int64_t>(joystick) - 1));
  InputFakeJoystick& j = Joystick(joystick);
  // reacquires turns an unreadable controller readable again; without it the answer just repeats
  // whether it already was.
  if (j.reacquires) j.readable = true;
  return j.readable;
}
// Reads a fake controller without an open handle and logs the index.
bool JoystickReadIndex(int32_t index, PlatJoystickReading* reading) {
  if (index < 0 || index >= JoystickCount()) return false;
  Record("joystick.readIndex " + Num(index));
  return JoystickRead(static_cast<uintptr_t>(index) + 1, reading);
}

// An unplugged controller plays nothing.
bool JoystickForceCapable(uintptr_t joystick) { return Joystick(joystick).force && Joystick(joystick).readable; }
void JoystickForceReset(uintptr_t joystick) { Record("force.reset " + Num(static_cast<int64_t>(joystick) - 1)); }
uintptr_t JoystickEffectCreate(uintptr_t joystick, const PlatConstantForce& force) {
  const int32_t index = static_cast<int32_t>(joystick) - 1;
  int32_t held = 0;
  // Only unreleased effects of this controller count against effectRoom: with room 2 and two live
  // effects the answer is 0 until one is released.
  for (const InputFakeEffect& e : fake->effects) held += e.joystick == index && !e.released ? 1 : 0;
  if (held >= Joystick(joystick).effectRoom) return 0;
  fake->effects.push_back({index, force, 0, false});
  // Entries are never removed, so an id is its position plus one and is never reused; the first
  // effect is 1.
  return fake->effects.size();
}
bool JoystickEffectStart(uintptr_t, uintptr_t effect, uint32_t iterations) {
  InputFakeEffect& e = fake->effects[effect - 1];
  // A released effect cannot start again; the stored iteration count lets a test check what was
  // asked.
  if (e.released) return false;
  e.iterations = iterations;
  return true;
}
// The entry stays, marked released, so its room is free again.
void JoystickEffectRelease(uintptr_t, uintptr_t effect) { fake->effects[effect - 1].released = true; }

// Letters only: enough to tell the layout call from the fixed answers.
uint8_t KeyChar(uint8_t key, const uint8_t keys[256]) {
  // Key 16 gives 'q', key 25 gives 'p'.
  static const char kRow[] = "qwertyuiop";  // keys 16 to 25
  if (key < 16 || key > 25) return 0;
  char c = kRow[key - 16];
  // Keys 42 and 54 are the set-1 shift keys; either one held upper-cases the letter.
  if ((keys[42] | keys[54]) & 0x80) c = static_cast<char>(c - 'a' + 'A');
  // With either control key held the answer is the control code: 'w' and 'W' both give 0x17.
  if ((keys[29] | keys[157]) & 0x80) return static_cast<uint8_t>(c & 0x1F);
  return static_cast<uint8_t>(c);
}

const PlatInputBackend kFake = {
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
    .joystickCount = JoystickCount,
    .joystickOpen = JoystickOpen,
    .joystickSetDeadZone = JoystickSetDeadZone,
    .joystickNames = JoystickNames,
    .joystickClose = JoystickClose,
    .joystickRead = JoystickRead,
    .joystickAcquire = JoystickAcquire,
    .joystickReadIndex = JoystickReadIndex,
    .joystickForceCapable = JoystickForceCapable,
    .joystickForceReset = JoystickForceReset,
    .joystickEffectCreate = JoystickEffectCreate,
    .joystickEffectStart = JoystickEffectStart,
    .joystickEffectRelease = JoystickEffectRelease,
    .keyChar = KeyChar,
};

}  // namespace

// Keeps the pointer, so the InputFake must outlive the installation.
void InputFakeInstall(InputFake* installed) {
  fake = installed;
  keyboardAcquired = false;
  PlatInputSetBackend(&kFake);
}

void InputFakeRemove() {
  // The backend is switched back before the pointer is cleared.
  PlatInputSetBackend(nullptr);
  fake = nullptr;
}
