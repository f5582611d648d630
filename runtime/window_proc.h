// The main window's procedure: activation pauses and resumes the program,
// closing ends it, the screen saver and monitor power-off are refused, and
// pointer contacts fill the touch slots. Also the typed-character queue's
// rule and the screen-size notification.
#pragma once
#include <cstdint>

#include "platform/window/window.h"

int64_t WindowProc(const PlatMessage& message);

// Queues one typed character for the input commands: 0 and the control
// characters other than 8, 9 and 10 are dropped, 13 becomes 10, and at most
// 16 characters wait.
void TypedCharPush(uint8_t c);

// Applies one pointer message to the touch slots: kind 0 an update, 1 a
// contact down, -1 a contact up (other kinds move the slot only). The slot is
// the contact's own, else the first free one; the position is in the main
// window's client pixels.
void TouchHandlePointer(int32_t kind, uint16_t pointerId);

// Clears the touch slots and declares the two pointer-input entry points;
// runs among the static initialisers, before the program's entry.
void PointerInputStaticInit();

// The main window handle (0 before start-up).
uintptr_t WindowGetHandle();
// Saves (0) or restores (other values) the sprite textures: 1 on success.
int32_t GfxBackupTextures(int32_t value);
// Records a new screen size: the log line, the desktop size, the project's
// screen size and the renderer's window size.
void ScreenSizeNotify(int32_t width, int32_t height);
// The project's screen size; a null pointer is skipped.
void ScreenSizeGet(int32_t* width, int32_t* height);
