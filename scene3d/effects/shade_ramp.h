// Cel shading's brightness steps and the ramp texture each part is shaded
// from: one row per palette entry of the part (the entry's colour at every
// step, darkest first, left to right), sampled at the row's centre.
#pragma once
#include <cstdint>

#include "values/arrays/grow_array.h"

// The program's brightness steps, darkest first; empty until the first ramp
// is made or a table is set.
GrowArray<uint8_t>& SceneShadeTable();
// Empty again, as at start-up.
void SceneShadeTableReset();
// The steps the first ramp takes while the table is empty.
void SceneShadeTableDefaults();

struct ShadeRampSize {
  int32_t width = 0;   // 64, 128, 256 or 512: four texels per step where that fits
  int32_t height = 0;  // palette entries, rounded up to a power of two
};
ShadeRampSize ShadeRampDimensions(int32_t paletteCount, int64_t steps);
// The RGBA texels of a part's ramp, top row first: row r shows palette entry
// r (entry 0 past the palette), column x step (x * steps) / width; an
// ordinary colour is scaled by the step, a marker or white is the step's
// grey. out holds width * height * 4 bytes.
void ShadeRampTexels(const GrowArray<uint32_t>& palette, const GrowArray<uint8_t>& table, ShadeRampSize size,
                     uint8_t* out);
