// Loading picture files into sprites and background slots. A picture that
// becomes a texture is refused from its header when the GL could not hold it,
// before its pixels are decoded.
#include "graphics2d/images/image_passes.h"
#include "graphics2d/images/image_readers.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/sprite_table.h"

bool OpenGLSorvanti::LoadSprite(int32_t id, const char* name, int32_t key, bool normalMap) {
  DeleteSprite(id);
  if (!name || !*name) return false;
  ImageBuffer image;
  if (!ImageReadAny(image, name, key, TextureSideLimit())) return false;
  // Colour-keyed pictures: transparent pixels take their neighbours' colour,
  // so that filtering does not draw a fringe of the key colour.
  if (image.alphaFromFile == 0) ImageBleedTransparentPixels(image);
  return CreateSpriteFromImage(id, image, key, normalMap);
}

bool OpenGLSorvanti::LoadBackgroundImage(int32_t slot, const char* name) {
  if (slot < 0 || slot >= kBackgroundSlots || !name || !*name) return false;
  ImageBuffer image;
  if (!ImageReadAny(image, name, -1, TextureSideLimit()) || image.width == 0 || image.height == 0) return false;
  if (backgroundSlot[slot] != -1) DeleteSprite(backgroundSlot[slot]);
  const int32_t id = FindFreeSpriteId();
  backgroundSlot[slot] = id;
  if (id < 0 || !CreateSpriteFromImage(id, image, -1, false)) {
    backgroundSlot[slot] = -1;
    return false;
  }
  return true;
}
