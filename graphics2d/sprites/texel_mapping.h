// Whether a textured quad puts its texels on the window's pixels one to one.
#pragma once
#include <cstdint>

#include "graphics2d/renderer_records.h"
#include "graphics2d/sprites/texture_state.h"

// The mapping of a quad of 4 corners of x, y, u, v (fan order, u and v across
// a texture of textureWidth x textureHeight texels) under the current GL
// matrices and viewport: kOneToOne when every pixel centre the quad covers
// falls on a texel centre and each pixel step is one texel step along a
// window axis (the quad may be mirrored or turned by quarter turns), else
// kAny. Uses the GL matrices and viewport as last read back from GL.
TexelMapping QuadTexelMapping(const float* vertices, int32_t textureWidth, int32_t textureHeight);

// The GL matrices or the viewport may have changed: the next test reads them
// back again. Reading them for every draw would add a fifth to a sprite's
// draw, so every code path that leaves them changed calls this: the 2D view
// (SetViewport2D), every 3D command and the shadow pass. A change undone
// before any sprite is drawn in between (a push and pop around one draw)
// needs no call.
void TexelMappingForget();

// The same test on corners already in window coordinates and in texels
// (4 x, y pairs each).
TexelMapping WindowQuadTexelMapping(const double* window, const double* texels);

// The mapping of a quad of a sprite's texture, read back from GL only while
// the smoothing flag filters linearly (nearest filtering needs no help).
TexelMapping SpriteQuadTexelMapping(uint8_t smoothing, const SpriteRecord& sprite, const float* vertices);
