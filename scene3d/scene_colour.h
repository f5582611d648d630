// The 3D library's own record of the colour last handed to glColor4f. Every
// 3D drawing operation that sets a colour goes through it; the renderer and
// the 2D commands keep instances of their own.
#pragma once
#include "graphics2d/renderer_records.h"

ColourCache& SceneColour();
