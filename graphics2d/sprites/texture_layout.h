// How a picture is laid out in a GL texture, computed on CPU buffers: the
// power-of-two texture size, the padded and flipped copy of the source
// rectangle, and the hand-built mip chain of the mip-mapped copy.
#pragma once
#include <cstdint>

#include "graphics2d/images/image_buffer.h"

// Texture side for a picture side: from 8, doubled until at least n, so the
// smallest side is 16.
int32_t TextureSideFor(int32_t n);

// Fills padded (texW x texH, zeroed first) with the rectangle x0, y0, w, h of
// image, flipped vertically: texture row r (0 = bottom in GL terms) holds
// picture row y0 + h - 1 - r. Pixels outside the picture stay transparent black.
void TexturePadImage(const ImageBuffer& image, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t texW,
                     int32_t texH, ImageBuffer& padded);

// Receives each level of a mip chain, level 0 first.
using MipLevelSink = void (*)(void* context, int32_t level, int32_t w, int32_t h, const uint8_t* pixels);

// Builds the mip chain in place in padded: first made square by halving the
// longer side, then halved level by level down to 1 x 1 with the engine's own
// weighting. Every level is handed to sink before the next is computed.
void MipChainBuild(ImageBuffer& padded, MipLevelSink sink, void* context);
