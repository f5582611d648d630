// A sprite's picture read back from its texture, saving a sprite, and the
// screenshot through a sprite that lives only for the call.
#include <GL/gl.h>

#include <utility>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/images/image_writers.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texture_state.h"

namespace {

void FlipRows(ImageBuffer& image) {
  for (int32_t i = 0; i < image.height / 2; ++i) {
    uint8_t* a = image.Pixel(0, i);
    uint8_t* b = image.Pixel(0, image.height - 1 - i);
    for (int64_t k = 0; k < static_cast<int64_t>(image.width) * 4; ++k) std::swap(a[k], b[k]);
  }
}

}  // namespace

bool OpenGLSorvanti::WriteImageFile(const char* name, const ImageBuffer& image) { return ImageWriteFile(name, image); }

bool OpenGLSorvanti::ReadSpritePixels(int32_t id, ImageBuffer& image) {
  if (id < 0 || id >= kSpriteIds) return false;
  const SpriteRecord& r = sprites[id];
  if (r.width <= 0 || r.height <= 0 || r.texture == 0) return false;
  image.Resize(r.width, r.height);
  if (currentScreen >= 0) EndScreen();
  ScreenRecord wrap;
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  if (wrap.Create(r.textureWidth, r.textureHeight, r.texture, 0) && wrap.Bind()) {
    glReadPixels(0, 0, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    wrap.End();
  } else {
    // Without a framebuffer the texture itself is read, so that a save never
    // succeeds with a blank picture.
    ImageBuffer whole;
    whole.Resize(r.textureWidth, r.textureHeight);
    TextureBind(r.texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.pixels);
    for (int32_t row = 0; row < r.height; ++row) {
      const uint8_t* src = whole.Pixel(0, row);
      uint8_t* dst = image.Pixel(0, row);
      for (int32_t k = 0; k < r.width * 4; ++k) dst[k] = src[k];
    }
  }
  wrap.Release();
  // The texture holds the picture bottom row first.
  FlipRows(image);
  return true;
}

bool OpenGLSorvanti::SaveSprite(int32_t id, const char* name) {
  ImageBuffer image;
  if (!ReadSpritePixels(id, image)) return false;
  return WriteImageFile(name, image);
}

bool OpenGLSorvanti::SaveScreenshot(const char* name) {
  const int32_t id = FindFreeSpriteId();
  if (id < 0) return false;
  GrabScreenRect(id, 0, 0, windowWidth, windowHeight);
  ImageBuffer image;
  bool written = ReadSpritePixels(id, image) && WriteImageFile(name, image);
  DeleteSprite(id);
  return written;
}
