// Game controllers that exist only inside this process: SDL's virtual
// joysticks, attached to the joystick list as a plugged-in controller would
// be, so the real joystick backend reads them. Tests set their axes, hat and
// buttons by hand; a change shows at the controller's next reading. They are
// read whichever window has the focus.
#pragma once
#include <cstdint>

// A new controller with the given parts; its id, or -1 when it cannot be made.
int32_t PlatVirtualJoystickAttach(const char* name, int32_t axes, int32_t buttons, int32_t hats);
// An axis from -32768 to 32767.
void PlatVirtualJoystickSetAxis(int32_t id, int32_t axis, int16_t value);
void PlatVirtualJoystickSetButton(int32_t id, int32_t button, bool down);
// The first hat, in hundredths of a degree clockwise from north (one of the
// eight directions) or kJoystickHatCentred.
void PlatVirtualJoystickSetHat(int32_t id, uint32_t hundredths);
// Unplugs the controller; handles opened on it stay valid but read nothing.
void PlatVirtualJoystickDetach(int32_t id);
