// The argument checks the 2D commands share: a sprite id outside 0..65536,
// a frame the sprite does not have and a font outside 0..31 report error 7
// and the command does nothing.
#pragma once
#include <cstdint>

class OpenGLSorvanti;

// The renderer when the id is in range; null (error 7 reported for a bad id,
// nothing for a missing renderer) otherwise.
OpenGLSorvanti* CommandSprite(int32_t sprite);
OpenGLSorvanti* CommandSpriteFrame(int32_t sprite, int32_t frame);
bool CommandFontValid(int32_t font);
// Picture sides the sprite records can hold: 1 to 32767.
bool CommandSideValid(int32_t side);
