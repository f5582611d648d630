// Game controllers: every read takes a controller's state afresh (there is no
// snapshot per frame), and force feedback plays one constant force at a time.
#include <cstring>

#include "devices/input/input_devices.h"
#include "platform/input/input.h"

namespace {

// Without the device layer only the first two controllers are read, and only
// their X, Y and Z axes, their hat and eight buttons.
constexpr int32_t kFallbackJoysticks = 2;
constexpr int32_t kFallbackButtons = 8;
constexpr float kDirectionScale = 32767.0f;
constexpr float kFullMagnitude = 10000.0f;
constexpr double kLongestMicros = 4294967295.0;

void TakeReading(const PlatJoystickReading& r, JoystickState* state) {
  state->x = r.axes[0];
  state->y = r.axes[1];
  state->z = r.axes[2];
  state->rx = r.axes[3];
  state->ry = r.axes[4];
  state->rz = r.axes[5];
  state->pov[0] = r.hat;
  std::memcpy(state->buttons, r.buttons, sizeof(state->buttons));
}

// A fallback button reads as its own bit (non-zero while pressed).
void TakeFallbackReading(const PlatJoystickReading& r, JoystickState* state) {
  state->x = r.axes[0];
  state->y = r.axes[1];
  state->z = r.axes[2];
  state->pov[0] = r.hat;
  for (int32_t k = 0; k < kFallbackButtons; ++k) state->buttons[k] = r.buttons[k] ? static_cast<uint8_t>(1u << k) : 0;
}

// To -1..1; a value that is not a number pushes nowhere.
float ClampUnit(float v) {
  if (v != v) return 0.0f;
  if (v > 1.0f) v = 1.0f;
  if (v < -1.0f) v = -1.0f;
  return v;
}

// Milliseconds to the microseconds of the effect, bounded before the
// conversion: a negative or unknown duration plays for no time, and an
// enormous one for the longest time the effect can hold.
uint32_t DurationMicros(float ms) {
  const double micros = static_cast<double>(ms) * 1000.0;
  if (!(micros > 0.0)) return 0;
  if (micros >= kLongestMicros) return static_cast<uint32_t>(kLongestMicros);
  return static_cast<uint32_t>(micros);
}

}  // namespace

bool InputDevices::JoyGetState(JoystickState* state, int32_t n) {
  *state = JoystickState{};
  const PlatInputBackend& plat = PlatInput();
  PlatJoystickReading reading;
  if (n >= 0 && n < kMaxJoysticks && joysticks[n]) {
    const uintptr_t device = joysticks[n];
    if (plat.joystickRead(device, &reading)) {
      TakeReading(reading, state);
      return true;
    }
    // A lost controller is bound to the window again and read once more; one
    // that still cannot be read (unplugged) stays centred.
    plat.joystickAcquire(device, window);
    if (plat.joystickRead(device, &reading)) TakeReading(reading, state);
    return true;
  }
  if (n >= 0 && n < kFallbackJoysticks) {
    if (plat.joystickReadIndex(n, &reading)) TakeFallbackReading(reading, state);
    return true;
  }
  return false;
}

void InputDevices::JoyGetName(char buffer[kJoystickNameSize], int32_t n) {
  buffer[0] = 0;
  if (n < 0 || n >= joystickCount || n >= kMaxJoysticks) return;
  std::memcpy(buffer, joystickNames[n], kJoystickNameSize);
  buffer[kJoystickNameSize - 1] = 0;
}

int32_t InputDevices::JoyGetCount() { return joystickCount; }

void InputDevices::JoySetForce(int32_t n, uint32_t iterations, float duration, float x, float y) {
  if (n < 0 || n >= kMaxJoysticks || !joysticks[n]) return;
  const PlatInputBackend& plat = PlatInput();
  const uintptr_t device = joysticks[n];
  plat.joystickAcquire(device, window);
  if (!plat.joystickForceCapable(device)) return;
  plat.joystickForceReset(device);

  x = ClampUnit(x);
  y = ClampUnit(y);
  PlatConstantForce force;
  force.durationMicros = DurationMicros(duration);
  force.directionX = static_cast<int32_t>(x * kDirectionScale);
  force.directionY = static_cast<int32_t>(y * kDirectionScale);
  force.magnitude = static_cast<int32_t>((x * x + y * y) * kFullMagnitude * 0.5f);

  // A device holds few effects: the last one goes before a new one is made,
  // so a program that rumbles every frame never runs out of room.
  if (joystickEffects[n]) plat.joystickEffectRelease(device, joystickEffects[n]);
  joystickEffects[n] = plat.joystickEffectCreate(device, force);
  if (joystickEffects[n]) plat.joystickEffectStart(device, joystickEffects[n], iterations);
}
