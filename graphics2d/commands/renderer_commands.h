// The renderer commands start-up and the frame step call besides the
// renderer's own operations.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Sets the viewport; a width below 1 selects the whole screen.
void GfxSetViewport(int32_t x, int32_t y, int32_t w, int32_t h);
// Colour 0x00BBGGRR, -1 = no clearing; clears once.
void GfxSetClearColour(int32_t colour);
// Loads a font bitmap into font 0..31 and makes it current with scale 1.0.
void FontLoad(const DynString& name, int32_t font);
// Makes font 0..31 current with a scale.
void FontSelect(int32_t font, double scale);
