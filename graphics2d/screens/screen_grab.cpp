// Grabbing a rectangle of the current drawing target into a sprite, laid out
// as loaded sprites are: texture row r, column c (r < h, c < w) holds the
// logical pixel (x + c, y + h - 1 - r). The copy stays inside GL when the
// framebuffer has alpha and the screen is not turned; otherwise the pixels
// come back through one reused scratch picture.
#include <GL/gl.h>

#include "graphics2d/renderer.h"
#include "graphics2d/sprites/sprite_table.h"
#include "graphics2d/state_reset.h"
#include "graphics2d/sprites/texture_layout.h"
#include "graphics2d/sprites/texture_state.h"
#include "graphics2d/view_orientation.h"

namespace {

ImageBuffer& GrabScratchImage() {
  static ImageBuffer image;
  return image;
}
ImageBuffer& GrabReadImage() {
  static ImageBuffer image;
  return image;
}

int32_t alphaBits = -1;

}  // namespace

void ScreenGrabStateReset() { alphaBits = -1; }

bool OpenGLSorvanti::GrabScreenRect(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (id < 0 || id >= kSpriteIds) return true;
  SpriteRecord& r = sprites[id];
  r.frameWidth = 0;
  r.frameHeight = 0;
  delete[] alphaCopy[id];
  alphaCopy[id] = nullptr;
  if (w == 0 || h == 0 || !ImageSizeAcceptable(w, h)) {
    DeleteSprite(id);
    return true;
  }
  const int32_t texW = TextureSideFor(w), texH = TextureSideFor(h);
  const GLenum format = bgraReadBack ? GL_BGRA : GL_RGBA;
  if (r.textureWidth != texW || r.textureHeight != texH || r.texture == 0) {
    TextureDelete(r.texture);
    TextureDelete(r.mipTexture);
    r.mipTexture = 0;
    r.texture = TextureNewBound(TextureWrap::kRepeat, GL_LINEAR, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texW, texH, 0, format, GL_UNSIGNED_BYTE, nullptr);
  } else {
    TextureBind(r.texture);
  }
  r.textureWidth = static_cast<int16_t>(texW);
  r.textureHeight = static_cast<int16_t>(texH);
  r.width = static_cast<int16_t>(w);
  r.height = static_cast<int16_t>(h);
  r.uExtent = static_cast<float>(w) / static_cast<float>(texW);
  r.vExtent = static_cast<float>(h) / static_cast<float>(texH);

  if (alphaBits == -1) {
    GLint bits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &bits);
    alphaBits = bits;
  }
  const bool onScreen = ScreenBound();
  const int32_t turn = onScreen ? 0 : orientation;
  const int32_t rows = CurrentTargetHeight();
  if (alphaBits > 0 && (turn < 1 || turn > 3)) {
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, rows - y - h, w, h);
    return true;
  }

  // The window block the logical rectangle covers, read bottom row first.
  PixelRect block = turn >= 1 && turn <= 3 ? OrientationWindowRect(turn, windowWidth, windowHeight, {x, y, w, h})
                                           : PixelRect{x, y, w, h};
  ImageBuffer& read = GrabReadImage();
  read.Resize(block.w, block.h);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(block.x, rows - block.y - block.h, block.w, block.h, format, GL_UNSIGNED_BYTE, read.pixels);

  uint32_t key = 0;
  const bool keyed = alphaBits <= 0 && spriteColourKey != 0xFFFFFFFFu;
  if (keyed && spriteColourKey != 0) key = GetDisplayedKeyColour();

  ImageBuffer& out = GrabScratchImage();
  out.Resize(texW, texH);
  for (int32_t row = 0; row < h; ++row) {
    for (int32_t c = 0; c < w; ++c) {
      int32_t wx = x + c, wy = y + row;
      if (turn >= 1 && turn <= 3) OrientationPointToWindow(turn, windowWidth, windowHeight, x + c, y + row, &wx, &wy);
      const int32_t bx = wx - block.x, by = block.y + block.h - 1 - wy;
      if (bx < 0 || by < 0 || bx >= block.w || by >= block.h) continue;
      const uint8_t* src = read.Pixel(bx, by);
      uint8_t* dst = out.Pixel(c, h - 1 - row);
      for (int k = 0; k < 4; ++k) dst[k] = src[k];
      if (keyed) {
        // The displayed key is 0xRRGGBB00; the read holds the read format's order.
        const uint8_t kr = static_cast<uint8_t>(key >> 24), kg = static_cast<uint8_t>(key >> 16),
                      kb = static_cast<uint8_t>(key >> 8);
        const uint8_t pr = bgraReadBack ? dst[2] : dst[0], pb = bgraReadBack ? dst[0] : dst[2];
        if (pr == kr && dst[1] == kg && pb == kb) dst[3] = 0;
      }
    }
  }
  TextureBind(r.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texW, texH, 0, format, GL_UNSIGNED_BYTE, out.pixels);
  return true;
}

bool OpenGLSorvanti::GrabScreenToBackground(int32_t slot) {
  if (slot < 0 || slot >= kBackgroundSlots) return false;
  if (backgroundSlot[slot] != -1) DeleteSprite(backgroundSlot[slot]);
  backgroundSlot[slot] = FindFreeSpriteId();
  // With no free id there is nothing to grab into.
  if (backgroundSlot[slot] < 0) return false;
  return GrabScreenRect(backgroundSlot[slot], 0, 0, logicalWidth, logicalHeight);
}
