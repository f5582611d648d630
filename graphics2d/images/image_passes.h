// Pixel passes that prepare pictures for textures, in place on an ImageBuffer.
#pragma once
#include <cstdint>

#include "graphics2d/images/image_buffer.h"

// Colours are 0x00BBGGRR; -1 means no colour. A pixel matches a key when
// R | G << 8 | B << 16 equals it.
inline bool ColourKeyMatches(int32_t key, uint8_t r, uint8_t g, uint8_t b) {
  return key != -1 && (r | (g << 8) | (b << 16)) == key;
}

// Gives every fully transparent pixel the average colour of its non-transparent
// neighbours that lie strictly inside the picture's border (black when none).
void ImageBleedTransparentPixels(ImageBuffer& image);
// Reads the blue channel as a height field and replaces the picture by its
// normal map (neighbours wrap around the edges); alpha is kept.
void ImageMakeNormalMap(ImageBuffer& image);
// Doubles the picture in both directions, nearest neighbour.
void ImageScale2x(ImageBuffer& image);
