// What line input draws with: the screen grabbed into a background slot, that
// slot drawn back each frame, the edited text printed over it with the
// current font, and the slot freed at the end. The renderer's own operations
// by default; tests switch in their own to follow the frames.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

struct LineInputScreen {
  void (*grab)(int32_t slot);
  void (*drawBackground)(int32_t slot);
  void (*freeBackground)(int32_t slot);
  // The text at x, y with the current font, proportional or fixed advance.
  void (*print)(const DynString& text, int32_t x, int32_t y, int32_t proportional);
};

// The table in use: the renderer's unless a test switched its own in.
const LineInputScreen& LineInputScreenGet();
// Null brings the renderer's back.
void LineInputScreenSet(const LineInputScreen* screen);
