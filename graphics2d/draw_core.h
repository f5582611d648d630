// The drawing core's free functions: the textured quad every sprite and
// rectangle ends in, the blend-mode command, and the command layer's colour
// cache. The renderer's own operations are members of OpenGLSorvanti.
#pragma once

#include "graphics2d/renderer_records.h"
#include "graphics2d/sprites/texture_state.h"

// Draws one quad from 4 vertices of x, y, u, v as the two triangles of a fan,
// the bound texture clamped to its edges; texture coordinates go out only
// while a sprite is bound. The caller sets the colour and the filter, and
// says whether the quad maps the texels one to one (graphics2d/sprites/texel_mapping.h).
void GfxDrawQuad(const float* vertices, TexelMapping mapping = TexelMapping::kAny);

// Blend mode and global alpha: 0 blending off (alpha 1), below 0 normal
// transparency, above 0 additive; alpha = min(|mode|, 1).
void GfxSetAlphaMode(double mode);

// The colour cache of the 2D command layer.
ColourCache& CommandColourCache();
