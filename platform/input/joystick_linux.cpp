// Game controllers over SDL joysticks, and their force feedback over SDL
// haptic. A controller handle carries its joystick and, once asked for, its
// haptic device; every reading updates SDL's joystick state first, so a
// command sees the controller as it is now, not as of the last message pump.
#include <SDL.h>

#include <new>

#include "platform/input/joystick_internal.h"

namespace {

struct Controller {
  SDL_Joystick* joystick = nullptr;
  SDL_Haptic* haptic = nullptr;
  bool hapticAsked = false;
};

Controller* Of(uintptr_t handle) { return reinterpret_cast<Controller*>(handle); }

constexpr struct {
  uint8_t bits;
  uint32_t hundredths;
} kHatDirections[] = {
    {SDL_HAT_UP, 0},          {SDL_HAT_RIGHTUP, 4500},    {SDL_HAT_RIGHT, 9000},  {SDL_HAT_RIGHTDOWN, 13500},
    {SDL_HAT_DOWN, 18000},    {SDL_HAT_LEFTDOWN, 22500},  {SDL_HAT_LEFT, 27000},  {SDL_HAT_LEFTUP, 31500},
};

bool ReadJoystick(SDL_Joystick* joystick, PlatJoystickReading* reading) {
  SDL_JoystickUpdate();
  if (!joystick || !SDL_JoystickGetAttached(joystick)) return false;
  *reading = PlatJoystickReading{};
  const int axes = SDL_JoystickNumAxes(joystick);
  for (int i = 0; i < axes && i < kJoystickAxisCount; ++i) reading->axes[i] = SDL_JoystickGetAxis(joystick, i);
  if (SDL_JoystickNumHats(joystick) > 0) reading->hat = SdlHatHundredths(SDL_JoystickGetHat(joystick, 0));
  const int buttons = SDL_JoystickNumButtons(joystick);
  for (int i = 0; i < buttons && i < kJoystickButtonCount; ++i)
    reading->buttons[i] = SDL_JoystickGetButton(joystick, i) ? 0x80 : 0;
  return true;
}

// The haptic device behind a controller, opened the first time it is asked for.
SDL_Haptic* Haptic(Controller* controller) {
  if (!controller) return nullptr;
  if (!controller->hapticAsked) {
    controller->hapticAsked = true;
    const bool layer = SDL_WasInit(SDL_INIT_HAPTIC) != 0 || SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (layer && SDL_JoystickIsHaptic(controller->joystick) == 1)
      controller->haptic = SDL_HapticOpenFromJoystick(controller->joystick);
  }
  return controller->haptic;
}

}  // namespace

bool SdlJoystickLayer() { return SDL_WasInit(SDL_INIT_JOYSTICK) != 0 || SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }

uint32_t SdlHatHundredths(uint8_t bits) {
  for (const auto& d : kHatDirections) {
    if (d.bits == bits) return d.hundredths;
  }
  return kJoystickHatCentred;
}

uint8_t SdlHatBits(uint32_t hundredths) {
  for (const auto& d : kHatDirections) {
    if (d.hundredths == hundredths) return d.bits;
  }
  return SDL_HAT_CENTERED;
}

int32_t SdlJoystickCount() {
  if (!SdlJoystickLayer()) return 0;
  const int n = SDL_NumJoysticks();
  return n > 0 ? n : 0;
}

uintptr_t SdlJoystickOpen(int32_t index) {
  if (!SdlJoystickLayer()) return 0;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) return 0;
  Controller* controller = new (std::nothrow) Controller;
  if (!controller) {
    SDL_JoystickClose(joystick);
    return 0;
  }
  controller->joystick = joystick;
  return reinterpret_cast<uintptr_t>(controller);
}

bool SdlJoystickSetDeadZone(uintptr_t joystick, int32_t axis) {
  return joystick && axis < SDL_JoystickNumAxes(Of(joystick)->joystick);
}

// SDL keeps one name per controller; it serves as both names.
void SdlJoystickNames(uintptr_t joystick, char* instance, char* product, size_t size) {
  const char* name = joystick ? SDL_JoystickName(Of(joystick)->joystick) : nullptr;
  if (size == 0) return;
  SDL_strlcpy(instance, name ? name : "", size);
  SDL_strlcpy(product, name ? name : "", size);
}

void SdlJoystickClose(uintptr_t joystick) {
  Controller* controller = Of(joystick);
  if (!controller) return;
  if (controller->haptic) SDL_HapticClose(controller->haptic);  // frees its effects too
  SDL_JoystickClose(controller->joystick);
  delete controller;
}

bool SdlJoystickRead(uintptr_t joystick, PlatJoystickReading* reading) {
  return joystick && ReadJoystick(Of(joystick)->joystick, reading);
}

// SDL joysticks need no binding to a window: a controller that failed a
// reading is readable again only if it is still attached.
bool SdlJoystickAcquire(uintptr_t joystick, PlatHandle) {
  return joystick && SDL_JoystickGetAttached(Of(joystick)->joystick);
}

bool SdlJoystickReadIndex(int32_t index, PlatJoystickReading* reading) {
  if (index < 0 || index >= SdlJoystickCount()) return false;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) return false;
  const bool read = ReadJoystick(joystick, reading);
  SDL_JoystickClose(joystick);
  return read;
}

bool SdlJoystickForceCapable(uintptr_t joystick) {
  SDL_Haptic* haptic = Haptic(Of(joystick));
  return haptic && (SDL_HapticQuery(haptic) & SDL_HAPTIC_CONSTANT) != 0;
}

void SdlJoystickForceReset(uintptr_t joystick) {
  if (SDL_Haptic* haptic = Haptic(Of(joystick))) SDL_HapticStopAll(haptic);
}

uintptr_t SdlJoystickEffectCreate(uintptr_t joystick, const PlatConstantForce& force) {
  SDL_Haptic* haptic = Haptic(Of(joystick));
  if (!haptic) return 0;
  SDL_HapticEffect effect;
  SDL_zero(effect);
  effect.type = SDL_HAPTIC_CONSTANT;
  SDL_HapticConstant& constant = effect.constant;
  constant.type = SDL_HAPTIC_CONSTANT;
  constant.direction.type = SDL_HAPTIC_CARTESIAN;
  constant.direction.dir[0] = force.directionX;
  constant.direction.dir[1] = force.directionY;
  // SDL counts milliseconds; the longest force (about 71 minutes) still fits.
  constant.length = force.durationMicros / 1000;
  // Magnitude 10000 is SDL's full level.
  const int32_t magnitude = force.magnitude < 0 ? 0 : (force.magnitude > 10000 ? 10000 : force.magnitude);
  constant.level = static_cast<Sint16>(magnitude * 32767 / 10000);
  const int id = SDL_HapticNewEffect(haptic, &effect);
  return id < 0 ? 0 : static_cast<uintptr_t>(id) + 1;
}

bool SdlJoystickEffectStart(uintptr_t joystick, uintptr_t effect, uint32_t iterations) {
  SDL_Haptic* haptic = Haptic(Of(joystick));
  return haptic && effect && SDL_HapticRunEffect(haptic, static_cast<int>(effect - 1), iterations) == 0;
}

void SdlJoystickEffectRelease(uintptr_t joystick, uintptr_t effect) {
  SDL_Haptic* haptic = Haptic(Of(joystick));
  if (haptic && effect) SDL_HapticDestroyEffect(haptic, static_cast<int>(effect - 1));
}
