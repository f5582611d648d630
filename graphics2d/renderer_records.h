// Plain records the renderer holds and the 2D and 3D drawing share.
#pragma once
#include <cstdint>

struct SpriteRecord {
  uint32_t texture;     // GL name of the picture, 0 = none
  uint32_t mipTexture;  // GL name of the mip-mapped copy, 0 = none
  float uExtent;        // width / textureWidth
  float vExtent;        // height / textureHeight
  int16_t textureWidth;
  int16_t textureHeight;
  int16_t width;  // 0 = the id is free
  int16_t height;
  uint16_t frameWidth;
  uint16_t frameHeight;
};

struct GlyphMetrics {
  uint8_t firstColumn;
  uint8_t advance;
  float uStart;
  float uEnd;
};
