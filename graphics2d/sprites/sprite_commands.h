// The sprite commands: loading, pixels to and from arrays, saving, sizes,
// ids, grabbing, drawing, collision and the screenshot.
#pragma once
#include <cstdint>

#include "values/arrays/dyn_array.h"
#include "values/text/dyn_string.h"

void SpriteLoad(const DynString& file, int32_t sprite);
void SpriteLoadNormalMap(const DynString& file, int32_t sprite);
void SpriteLoadAnim(const DynString& file, int32_t sprite, int32_t frameWidth, int32_t frameHeight);
void SpriteSetAnimSize(int32_t sprite, int32_t frameWidth, int32_t frameHeight);
int32_t SpriteFromArray(DynArray<int32_t>& array, int32_t sprite, int32_t width, int32_t height);
int32_t SpriteToArray(DynArray<int32_t>& array, int32_t sprite);
// width and height are taken by reference next to the array, so the call can report the picture's
// size along with its pixels.
int32_t ImageFileToArray(const DynString& file, int32_t& width, int32_t& height, DynArray<int32_t>& array);
void SpriteSave(const DynString& file, int32_t sprite);
// The id and both sizes are doubles here, while SpriteGetSizeInt takes and returns them as
// int32_t.
void SpriteGetSize(double sprite, double& width, double& height);
void SpriteGetSizeInt(int32_t sprite, int32_t& width, int32_t& height);
int32_t SpriteGetTexture(int32_t sprite);
int32_t SpriteFreeId();
void SpriteGrab(int32_t sprite, int32_t x, int32_t y, int32_t w, int32_t h);

void SpriteDraw(int32_t sprite, int32_t x, int32_t y);
void SpriteDrawStretched(int32_t sprite, int32_t x, int32_t y, int32_t w, int32_t h);
// Separate zoom factors for x and y with no angle, whereas SpriteDrawRotoZoom takes a single zoom
// together with an angle.
void SpriteDrawZoomed(int32_t sprite, int32_t x, int32_t y, double zoomX, double zoomY);
void SpriteDrawRotated(int32_t sprite, int32_t x, int32_t y, double angle);
void SpriteDrawRotoZoom(int32_t sprite, int32_t x, int32_t y, double angle, double zoom);
void SpriteDrawAnimFrame(int32_t sprite, int32_t frame, int32_t x, int32_t y);
void SpriteDrawAnimStretched(int32_t sprite, int32_t frame, int32_t x, int32_t y, int32_t w, int32_t h);
void SpriteDrawAnimRotoZoom(int32_t sprite, int32_t frame, int32_t x, int32_t y, double angle, double zoom);

int32_t GfxGetPixel(int32_t x, int32_t y);
// Each sprite comes with its own position; SpriteAnimCollide below takes the same arguments plus a
// frame number for each of the two sprites.
int32_t SpriteCollide(int32_t spriteA, int32_t xA, int32_t yA, int32_t spriteB, int32_t xB, int32_t yB);
int32_t SpriteAnimCollide(int32_t spriteA, int32_t frameA, int32_t xA, int32_t yA, int32_t spriteB, int32_t frameB,
                          int32_t xB, int32_t yB);
void GfxSaveScreenshot(const DynString& file);
