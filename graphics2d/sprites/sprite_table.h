// Turning pictures into GL textures. The picture sits in the lower-left corner
// of a power-of-two texture (smallest side 16), its top row at texture row
// h - 1; the mip-mapped copy is square with side min(texW, texH).
#pragma once
#include <cstdint>

#include "graphics2d/images/image_buffer.h"
#include "graphics2d/sprites/texture_state.h"

// Pixel unpacking at its defaults (rows 4-byte aligned, no row length, no
// skipped rows or pixels), as every texture upload of the engine expects.
void TextureUnpackDefaults();

// A new texture name, bound, with unpacking at its defaults, the wrap mode
// and the two filters (GL_LINEAR, GL_NEAREST, ...) set; its pixels are the
// caller's to upload.
uint32_t TextureNewBound(TextureWrap wrap, int32_t magFilter, int32_t minFilter);

// The GL's largest texture side.
int32_t GlMaxTextureSize();
// The largest picture side a sprite can take: the GL's limit, within the
// pictures' own limit (that limit alone while the GL gives none).
int32_t TextureSideLimit();

// Builds a texture from the rectangle x0, y0, w, h of image (w or h 0: up to
// the right or bottom edge). texture: 0 makes a new name, else that texture
// is deleted and re-created under the same name. mipTexture: when given,
// always a new name for the mip-mapped copy. False, with no GL call made, for
// an empty rectangle or one larger than the GL can hold.
bool TextureCreateFromImage(const ImageBuffer& image, int32_t x0, int32_t y0, int32_t w, int32_t h,
                            uint32_t& texture, uint32_t* mipTexture, bool normalMap, bool nearest);
