// The 3D library's own record of the colour last handed to glColor4f. Every
// 3D drawing operation that sets a colour goes through it; the renderer and
// the 2D commands keep instances of their own.
#pragma once
#include <cstdint>

#include "graphics2d/renderer_records.h"

class OpenGLSorvanti;

ColourCache& SceneColour();
// A colour word 0x00BBGGRR as (red, green, blue, 1).
void SceneSetColourWord(uint32_t word);
// (1, 1, 1, the renderer's global alpha): what every 3D operation leaves.
void SceneResetColour(const OpenGLSorvanti& renderer);
