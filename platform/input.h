// Keyboard state in the engine's key numbers: the PC keyboard's set-1 scan
// codes, extended keys plus 128 (1 Escape, 28 Enter, 56 left Alt, 62 F4,
// 200 Up...). A key that is down reads 0x80.
#pragma once
#include <cstdint>

// Fills the 256 key bytes from the keyboard state as of the last message pump.
void PlatKeyboardRead(uint8_t keys[256]);

// The engine key number of an SDL scancode; 0 when the key has none.
uint8_t PlatKeyFromScancode(int32_t scancode);
