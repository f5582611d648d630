// Inside platform/ only: the game controllers of the SDL input backend, and
// the hat conversion the virtual controllers share with it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/input/input.h"

int32_t SdlJoystickCount();
uintptr_t SdlJoystickOpen(int32_t index);
bool SdlJoystickSetDeadZone(uintptr_t joystick, int32_t axis);
void SdlJoystickNames(uintptr_t joystick, char* instance, char* product, size_t size);
void SdlJoystickClose(uintptr_t joystick);
bool SdlJoystickRead(uintptr_t joystick, PlatJoystickReading* reading);
bool SdlJoystickAcquire(uintptr_t joystick, PlatHandle window);
bool SdlJoystickReadIndex(int32_t index, PlatJoystickReading* reading);
bool SdlJoystickForceCapable(uintptr_t joystick);
void SdlJoystickForceReset(uintptr_t joystick);
uintptr_t SdlJoystickEffectCreate(uintptr_t joystick, const PlatConstantForce& force);
bool SdlJoystickEffectStart(uintptr_t joystick, uintptr_t effect, uint32_t iterations);
void SdlJoystickEffectRelease(uintptr_t joystick, uintptr_t effect);

// SDL's joystick subsystem, started on first use; false when it cannot start.
bool SdlJoystickLayer();
// A hat position as SDL's direction bits <-> hundredths of a degree
// clockwise from north (kJoystickHatCentred at rest).
uint32_t SdlHatHundredths(uint8_t bits);
uint8_t SdlHatBits(uint32_t hundredths);
