// The quarter turns between the logical 2D screen and the window: point,
// vector and rectangle conversions, the window rectangle a logical viewport
// covers, and the projection matrices of the 2D view. Pure arithmetic on the
// window size, so the renderer and the input code share one set of rules.
#pragma once
#include <cstdint>

// A rectangle in pixels: x, y from the top-left corner, w, h its extent.
struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

// Orientation values other than 1, 2 and 3 behave as 0 everywhere.
void OrientationPointFromWindow(int32_t orientation, int32_t W, int32_t H, int32_t wx, int32_t wy,
                                int32_t* x, int32_t* y);
void OrientationPointToWindow(int32_t orientation, int32_t W, int32_t H, int32_t x, int32_t y,
                              int32_t* wx, int32_t* wy);
void OrientationVector(int32_t orientation, int32_t dx, int32_t dy, int32_t* ox, int32_t* oy);
// The rectangle's corner goes through OrientationPointToWindow; the extent is
// turned and may come out negative.
PixelRect OrientationRectToWindow(int32_t orientation, int32_t W, int32_t H, PixelRect r);
// As above with the extent turned the other way for orientations 1 and 3.
PixelRect OrientationRectToWindowReversed(int32_t orientation, int32_t W, int32_t H, PixelRect r);

// The window rectangle, counted from the window's top-left corner, that the
// logical rectangle r covers under the orientation; extents are positive.
PixelRect OrientationWindowRect(int32_t orientation, int32_t W, int32_t H, PixelRect r);
// The same rectangle as glViewport takes it: y counted from the bottom.
PixelRect OrientationGlViewport(int32_t orientation, int32_t W, int32_t H, PixelRect r);

// The turn that acts on normalised device coordinates, column-major.
void OrientationTurnMatrix(int32_t orientation, float m[16]);
// The orthographic projection in single precision, column-major, as the 2D
// view multiplies it onto the turn.
void OrthoMatrix(float l, float r, float b, float t, float n, float f, float m[16]);
