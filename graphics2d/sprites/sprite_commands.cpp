/*
 * Script-level sprite commands: most check the sprite id through CommandSprite or
 * CommandSpriteFrame, which yield the renderer or null, then forward to the matching
 * OpenGLSorvanti method. Loading and saving clear the error first and report kErrorNoSuchFile on
 * failure. Pictures and integer arrays convert both ways, one pixel per element packed as
 * 0xAABBGGRR, rows from the top. Grabbing under a virtual scale borrows a free sprite and, when
 * one is free, a screen. It draws the grabbed window pixels scaled down into the target sprite,
 * then gives both back.
 */
#include "graphics2d/sprites/sprite_commands.h"

#include "graphics2d/commands/command_checks.h"
#include "graphics2d/draw_core.h"
#include "graphics2d/images/image_passes.h"
#include "graphics2d/images/image_readers.h"
#include "graphics2d/renderer.h"
#include "graphics2d/commands/view_commands.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "runtime/files/pack_archive.h"
#include "values/error_codes.h"

namespace {

// Bytes R, G, B, A become 0xAABBGGRR: 0x11, 0x22, 0x33, 0x44 gives 0x44332211. The alpha byte is
// widened to unsigned before the shift so it can reach bit 31.
int32_t PixelWord(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Fills the array with the picture's pixels as 0xAABBGGRR, rows from the top.
void ImageToArray(const ImageBuffer& image, DynArray<int32_t>& array) {
  const int32_t n = image.width * image.height;
  ArrayDimIntExact(array, n);
  for (int32_t i = 0; i < n; ++i) array.data[i] = PixelWord(image.pixels + static_cast<int64_t>(i) * 4);
}

// The sprite is deleted before loading, so a failed load leaves the id empty. An empty name only
// deletes, except for a normal map. The name is resolved on a copy, leaving the caller's string as
// given.
void LoadInto(const DynString& file, int32_t sprite, bool normalMap) {
  OpenGLSorvanti* r = CommandSprite(sprite);
  if (!r) return;
  ErrorClear();
  r->DeleteSprite(sprite);
  if (file.length == 0 && !normalMap) return;
  DynString name(file);
  if (!PackResolveName(name) ||
      !r->LoadSprite(sprite, name.c_str(), static_cast<int32_t>(r->spriteColourKey), normalMap))
    ErrorReport(kErrorNoSuchFile);
}

}  // namespace

void SpriteLoad(const DynString& file, int32_t sprite) { LoadInto(file, sprite, false); }

void SpriteLoadNormalMap(const DynString& file, int32_t sprite) { LoadInto(file, sprite, true); }

// When the load fails the width is not positive, so SpriteSetAnimSize leaves the id alone.
void SpriteLoadAnim(const DynString& file, int32_t sprite, int32_t frameWidth, int32_t frameHeight) {
  SpriteLoad(file, sprite);
  SpriteSetAnimSize(sprite, frameWidth, frameHeight);
}

void SpriteSetAnimSize(int32_t sprite, int32_t frameWidth, int32_t frameHeight) {
  OpenGLSorvanti* r = CommandSprite(sprite);
  if (!r || r->sprites[sprite].width <= 0) return;
  if (!CommandSideValid(frameWidth) || !CommandSideValid(frameHeight)) return;
  r->SetSpriteFrameSize(sprite, frameWidth, frameHeight);
}

// The array must hold exactly width * height elements, computed in 64 bits. Each element is
// unpacked low byte first, the inverse of PixelWord. Returns 1 only when the sprite was created.
int32_t SpriteFromArray(DynArray<int32_t>& array, int32_t sprite, int32_t width, int32_t height) {
  OpenGLSorvanti* r = CommandSprite(sprite);
  if (!r || !CommandSideValid(width) || !CommandSideValid(height)) return 0;
  const int64_t n = static_cast<int64_t>(width) * height;
  if (array.size1 != n || !ImageSizeAcceptable(width, height)) return 0;
  (void)array(0);  // the bounds check of the first element
  ImageBuffer image;
  image.Resize(width, height);
  // Marks the alpha as supplied with the pixels; ImageFileToArray runs ImageBleedTransparentPixels
  // only on pictures where this is 0.
  image.alphaFromFile = 1;
  for (int64_t i = 0; i < n; ++i) {
    const uint32_t v = static_cast<uint32_t>(array.data[i]);
    uint8_t* p = image.pixels + i * 4;
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
  }
  return r->CreateSpriteFromImage(sprite, image, static_cast<int32_t>(r->spriteColourKey), false) ? 1 : 0;
}

// An unloaded sprite or a failed readback returns 0 and leaves the array as it was.
int32_t SpriteToArray(DynArray<int32_t>& array, int32_t sprite) {
  OpenGLSorvanti* r = CommandSprite(sprite);
  if (!r) return 0;
  ImageBuffer image;
  if (r->sprites[sprite].width <= 0 || !r->ReadSpritePixels(sprite, image)) return 0;
  ImageToArray(image, array);
  return 1;
}

int32_t ImageFileToArray(const DynString& file, int32_t& width, int32_t& height, DynArray<int32_t>& array) {
  OpenGLSorvanti* r = Engine().renderer;
  DynString name(file);
  if (!PackResolveName(name)) {
    ErrorReport(kErrorNoSuchFile);
    return 0;
  }
  const int32_t key = r ? static_cast<int32_t>(r->spriteColourKey) : -1;
  ImageBuffer image;
  // Decoders are tried as BMP, then PNG, then JPEG, and the first success wins. The key is the
  // renderer's, or -1 with no renderer, and JPEG takes none.
  if (!ImageReadBmp(image, name.c_str(), key) && !ImageReadPng(image, name.c_str(), key) &&
      !ImageReadJpeg(image, name.c_str()))
    return 0;
  if (image.alphaFromFile == 0) ImageBleedTransparentPixels(image);
  width = image.width;
  height = image.height;
  // An empty picture returns 0 after width and height have already been written.
  if (static_cast<int64_t>(width) * height == 0) return 0;
  ImageToArray(image, array);
  return 1;
}

void SpriteSave(const DynString& file, int32_t sprite) {
  OpenGLSorvanti* r = CommandSprite(sprite);
  if (!r) return;
  ErrorClear();
  if (!r->SaveSprite(sprite, file.c_str())) ErrorReport(kErrorNoSuchFile);
}

// The double id is truncated toward zero; both sizes stay 0 for an id CommandSprite rejects.
void SpriteGetSize(double sprite, double& width, double& height) {
  int32_t w = 0, h = 0;
  SpriteGetSizeInt(static_cast<int32_t>(sprite), w, h);
  width = w;
  height = h;
}

void SpriteGetSizeInt(int32_t sprite, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  OpenGLSorvanti* r = CommandSprite(sprite);
  if (!r) return;
  SpriteSize size = r->GetSpriteSize(sprite);
  width = size.width;
  height = size.height;
}

int32_t SpriteGetTexture(int32_t sprite) {
  OpenGLSorvanti* r = CommandSprite(sprite);
  return r ? static_cast<int32_t>(r->sprites[sprite].texture) : 0;
}

// Returns -1 with no renderer, as FindFreeSpriteId does when no id is free.
int32_t SpriteFreeId() {
  OpenGLSorvanti* r = Engine().renderer;
  return r ? r->FindFreeSpriteId() : -1;
}

void SpriteGrab(int32_t sprite, int32_t x, int32_t y, int32_t w, int32_t h) {
  OpenGLSorvanti* r = CommandSprite(sprite);
  if (!r) return;
  EngineState& e = Engine();
  const float s = e.virtualScale;
  // At a virtual scale of 1 or less, logical and window pixels are grabbed one to one.
  if (s <= 1.0f) {
    r->GrabScreenRect(sprite, x, y, w, h);
    return;
  }
  // The window pixels under the virtual rectangle are grabbed whole, then
  // drawn scaled down into a screen backed by the sprite.
  const int32_t t = r->FindFreeSpriteId();
  if (t < 0) return;
  // The position is scaled as the viewport's is, so that the window pixels
  // read are the ones the virtual rectangle was drawn to.
  x = static_cast<int32_t>(x * s) + e.virtualOffsetX;
  y = static_cast<int32_t>(y * s) + e.virtualOffsetY;
  // Adding 0.99 before scaling takes in a partly covered window pixel at the far edge: w 10 at
  // scale 1.5 gives 16 pixels rather than 15.
  const int32_t W = static_cast<int32_t>(static_cast<float>(w + 0.99f) * s);
  const int32_t H = static_cast<int32_t>(static_cast<float>(h + 0.99f) * s);
  r->GrabScreenRect(t, x, y, W, H);
  const int32_t k = r->FindFreeScreenId();
  // CreateScreen deletes the target sprite and rebuilds it blank at w x h, so the result holds
  // only the scaled-down drawing.
  if (k >= 0) r->CreateScreen(static_cast<uint32_t>(k), sprite, w, h);
  if (k < 0) {
    CommandScreen() = -1;
    r->EndScreen();
  } else {
    CommandScreen() = k;
    r->UseScreen(static_cast<uint32_t>(k));
  }
  // The full view is applied for the screen's size before the draw, and again after EndScreen for
  // the window.
  GfxApplyFullView();
  GfxSetAlphaMode(-1.0);
  r->SetAlphaTest(1.0f);
  r->DrawSpriteStretched(t, 0, 0, w, h);
  CommandScreen() = -1;
  r->EndScreen();
  GfxApplyFullView();
  r->DeleteSprite(t);
  // The borrowed screen is given back; the sprite keeps the picture.
  if (k >= 0) {
    r->screens[k].Release();
  }
}

void SpriteDraw(int32_t sprite, int32_t x, int32_t y) {
  if (OpenGLSorvanti* r = CommandSprite(sprite)) r->DrawSprite(sprite, x, y);
}

void SpriteDrawStretched(int32_t sprite, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (OpenGLSorvanti* r = CommandSprite(sprite)) r->DrawSpriteStretched(sprite, x, y, w, h);
}

void SpriteDrawZoomed(int32_t sprite, int32_t x, int32_t y, double zoomX, double zoomY) {
  OpenGLSorvanti* r = CommandSprite(sprite);
  if (!r) return;
  const int32_t W = r->sprites[sprite].width, H = r->sprites[sprite].height;
  const int32_t w = static_cast<int32_t>(zoomX * W), h = static_cast<int32_t>(zoomY * H);
  // Shifting by half the growth keeps the centre fixed: W 40 at zoom 1.5 draws 60 wide, 10 further
  // left. A zoom below 1 moves it right.
  x -= static_cast<int32_t>(zoomX * W - W) / 2;
  y -= static_cast<int32_t>(zoomY * H - H) / 2;
  r->DrawSpriteStretched(sprite, x, y, w, h);
}

void SpriteDrawRotated(int32_t sprite, int32_t x, int32_t y, double angle) {
  // Rotation alone is a roto-zoom at zoom 1.
  if (OpenGLSorvanti* r = CommandSprite(sprite)) r->DrawSpriteRotoZoom(sprite, x, y, static_cast<float>(angle), 1.0f);
}

void SpriteDrawRotoZoom(int32_t sprite, int32_t x, int32_t y, double angle, double zoom) {
  if (OpenGLSorvanti* r = CommandSprite(sprite))
    r->DrawSpriteRotoZoom(sprite, x, y, static_cast<float>(angle), static_cast<float>(zoom));
}

void SpriteDrawAnimFrame(int32_t sprite, int32_t frame, int32_t x, int32_t y) {
  if (OpenGLSorvanti* r = CommandSpriteFrame(sprite, frame)) r->DrawAnimFrame(sprite, frame, x, y);
}

void SpriteDrawAnimStretched(int32_t sprite, int32_t frame, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (OpenGLSorvanti* r = CommandSpriteFrame(sprite, frame)) r->DrawAnimFrameStretched(sprite, frame, x, y, w, h);
}

void SpriteDrawAnimRotoZoom(int32_t sprite, int32_t frame, int32_t x, int32_t y, double angle, double zoom) {
  if (OpenGLSorvanti* r = CommandSpriteFrame(sprite, frame))
    r->DrawAnimFrameRotoZoom(sprite, frame, x, y, static_cast<float>(angle), static_cast<float>(zoom));
}

int32_t GfxGetPixel(int32_t x, int32_t y) {
  OpenGLSorvanti* r = Engine().renderer;
  // Returns 0x00BBGGRR from ReadScreenPixel, or 0 with no renderer.
  return r ? static_cast<int32_t>(r->ReadScreenPixel(x, y)) : 0;
}

int32_t SpriteCollide(int32_t spriteA, int32_t xA, int32_t yA, int32_t spriteB, int32_t xB, int32_t yB) {
  OpenGLSorvanti* r = CommandSprite(spriteA);
  // Both ids are checked. The renderer's method takes both ids before both positions.
  if (!r || !CommandSprite(spriteB)) return 0;
  return r->SpriteCollide(spriteA, spriteB, xA, yA, xB, yB) ? 1 : 0;
}

int32_t SpriteAnimCollide(int32_t spriteA, int32_t frameA, int32_t xA, int32_t yA, int32_t spriteB, int32_t frameB,
                          int32_t xB, int32_t yB) {
  OpenGLSorvanti* r = CommandSpriteFrame(spriteA, frameA);
  if (!r || !CommandSpriteFrame(spriteB, frameB)) return 0;
  return r->AnimCollide(spriteA, frameA, xA, yA, spriteB, frameB, xB, yB) ? 1 : 0;
}

void GfxSaveScreenshot(const DynString& file) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  ErrorClear();
  if (!r->SaveScreenshot(file.c_str())) ErrorReport(kErrorNoSuchFile);
}
