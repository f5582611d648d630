// Inside platform/ only: what the SDL event translation hands the input
// devices, and the key table's reverse look-up.
#pragma once
#include <SDL.h>

#include <cstdint>

// Mouse motion, wheel and button events feed the mouse device.
void SdlMouseDeviceTake(const SDL_Event& event);
// The keyboard and mouse devices as before their first use, the mouse released.
void SdlInputDevicesReset();
// The character a key gives with the layout and the key bytes; 0 when none.
uint8_t SdlKeyChar(uint8_t key, const uint8_t keys[256]);
