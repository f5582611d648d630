// The state, primitive, polygon, background, font and text commands.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// The alpha test keeps pixels whose alpha is above the threshold; 1 or more switches it off.
void GfxSetAlphaTest(double threshold);
void GfxSetSmoothing(int32_t on);
void GfxSetTransparencyColour(int32_t colour);
// 1 only while a renderer exists and its fullScreen flag is 1.
int32_t GfxIsFullScreen();
void GfxNoOp();

void GfxDrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
void GfxDrawRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour);
void GfxDrawPixel(int32_t x, int32_t y, int32_t colour);
// Sprite -1 draws untextured; a sprite id outside the table reports an error and starts no batch.
void PolyStart(int32_t sprite, int32_t mode);
void PolyAddVertex(double x, double y, double u, double v, int32_t colour);
void PolyNewStrip();
void PolyDraw();

void GfxLoadBackground(const DynString& file);
int32_t GfxGrabToBackground();
void GfxFadeToImage(const DynString& file, int32_t milliseconds);

int32_t FontCurrent();
int32_t FontFreeId();
void FontGetCharSize(double& width, double& height);
void FontGetCharSizeInt(int32_t& width, int32_t& height);
void TextPrint(const DynString& text, double x, double y, int32_t proportional);
// Scaled pixel width in the current font; 0 without a renderer.
int32_t TextWidth(const DynString& text, int32_t proportional);
int32_t TextGetWidth(const DynString& text, int32_t proportional);
