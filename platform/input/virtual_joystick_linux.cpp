/*
 * Makes, drives and removes the in-process controllers declared in virtual_joystick.h. Attach
 * registers a virtual joystick with SDL, opens it to get the handle its values are set through,
 * and records that handle under its instance id. The setters look the handle up and do nothing for
 * an id not in the list. Detach finds the device's index by instance id, detaches it, then closes
 * the kept handle; PlatJoystickStateReset detaches every one left.
 */
#include <SDL.h>

#include <vector>

#include "platform/input/joystick_internal.h"
#include "platform/state_reset.h"
#include "platform/input/virtual_joystick.h"

namespace {

// The attached controllers, by SDL instance id, each with the handle through
// which its values are set.
struct Attached {
  SDL_JoystickID id;
  SDL_Joystick* joystick;
};
std::vector<Attached> attached;

SDL_Joystick* Find(int32_t id) {
  for (const Attached& a : attached) {
    if (a.id == id) return a.joystick;
  }
  return nullptr;
}

}  // namespace

int32_t PlatVirtualJoystickAttach(const char* name, int32_t axes, int32_t buttons, int32_t hats) {
  // This lets readings change while no window of this process has the focus, as the header
  // promises.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (!SdlJoystickLayer()) return -1;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = static_cast<Uint16>(axes);
  desc.nbuttons = static_cast<Uint16>(buttons);
  desc.nhats = static_cast<Uint16>(hats);
  desc.name = name;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return -1;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) {
    // A device that was attached but could not be opened is detached again, so it does not stay in
    // SDL's list.
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  attached.push_back({id, joystick});
  // The instance id is returned rather than the device index, because indices shift as controllers
  // come and go.
  return id;
}

void PlatVirtualJoystickSetAxis(int32_t id, int32_t axis, int16_t value) {
  if (SDL_Joystick* joystick = Find(id)) SDL_JoystickSetVirtualAxis(joystick, axis, value);
}

void PlatVirtualJoystickSetButton(int32_t id, int32_t button, bool down) {
  if (SDL_Joystick* joystick = Find(id))
    SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void PlatVirtualJoystickSetHat(int32_t id, uint32_t hundredths) {
  if (SDL_Joystick* joystick = Find(id)) SDL_JoystickSetVirtualHat(joystick, 0, SdlHatBits(hundredths));
}

void PlatVirtualJoystickDetach(int32_t id) {
  for (size_t i = 0; i < attached.size(); ++i) {
    if (attached[i].id != id) continue;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) {
        SDL_JoystickDetachVirtual(index);
        break;
      }
    }
    SDL_JoystickClose(attached[i].joystick);
    attached.erase(attached.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void PlatJoystickStateReset() {
  while (!attached.empty()) PlatVirtualJoystickDetach(attached.back().id);
}
