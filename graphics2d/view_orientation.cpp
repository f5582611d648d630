/*
 * Implements the quarter turns as switches on the orientation. The two point conversions are
 * inverses of each other, and the rectangle conversions reuse them for the corner. The window
 * rectangle, glViewport rectangle and matrices are what SetViewport2D uses.
 */
#include "graphics2d/view_orientation.h"

void OrientationPointFromWindow(int32_t orientation, int32_t W, int32_t H, int32_t wx, int32_t wy,
                                int32_t* x, int32_t* y) {
  // With W = 480 and orientation 1, window pixel (0, 0) is logical (0, 479), and
  // OrientationPointToWindow takes it back to (0, 0).
  switch (orientation) {
    case 1: *x = wy; *y = W - 1 - wx; return;
    case 2: *x = W - 1 - wx; *y = H - 1 - wy; return;
    case 3: *x = H - 1 - wy; *y = wx; return;
    default: *x = wx; *y = wy; return;
  }
}

void OrientationPointToWindow(int32_t orientation, int32_t W, int32_t H, int32_t x, int32_t y,
                              int32_t* wx, int32_t* wy) {
  switch (orientation) {
    case 1: *wx = W - 1 - y; *wy = x; return;
    case 2: *wx = W - 1 - x; *wy = H - 1 - y; return;
    case 3: *wx = y; *wy = H - 1 - x; return;
    default: *wx = x; *wy = y; return;
  }
}

void OrientationVector(int32_t orientation, int32_t dx, int32_t dy, int32_t* ox, int32_t* oy) {
  switch (orientation) {
    case 1: *ox = -dy; *oy = dx; return;
    case 2: *ox = -dx; *oy = -dy; return;
    case 3: *ox = dy; *oy = -dx; return;
    default: *ox = dx; *oy = dy; return;
  }
}

PixelRect OrientationRectToWindow(int32_t orientation, int32_t W, int32_t H, PixelRect r) {
  PixelRect o;
  OrientationPointToWindow(orientation, W, H, r.x, r.y, &o.x, &o.y);
  OrientationVector(orientation, r.w, r.h, &o.w, &o.h);
  return o;
}

PixelRect OrientationRectToWindowReversed(int32_t orientation, int32_t W, int32_t H, PixelRect r) {
  PixelRect o;
  OrientationPointToWindow(orientation, W, H, r.x, r.y, &o.x, &o.y);
  // For orientations 1 and 3 each extent is the negative of OrientationVector's; orientation 2
  // matches it.
  switch (orientation) {
    case 1: o.w = r.h; o.h = -r.w; break;
    case 2: o.w = -r.w; o.h = -r.h; break;
    case 3: o.w = -r.h; o.h = r.w; break;
    default: o.w = r.w; o.h = r.h; break;
  }
  return o;
}

PixelRect OrientationWindowRect(int32_t orientation, int32_t W, int32_t H, PixelRect r) {
  // With W = 480, H = 320 and orientation 1, the full logical rectangle {0, 0, 320, 480} gives {0,
  // 0, 480, 320}, the whole window.
  switch (orientation) {
    case 1: return {W - r.y - r.h, r.x, r.h, r.w};
    case 2: return {W - r.x - r.w, H - r.y - r.h, r.w, r.h};
    case 3: return {r.y, H - r.x - r.w, r.h, r.w};
    default: return r;
  }
}

PixelRect OrientationGlViewport(int32_t orientation, int32_t W, int32_t H, PixelRect r) {
  PixelRect v = OrientationWindowRect(orientation, W, H, r);
  // With H = 320, a window rectangle at y 20 with h 50 gives 250.
  v.y = H - v.h - v.y;
  return v;
}

void OrientationTurnMatrix(int32_t orientation, float m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = 0.0f;
  m[10] = 1.0f;
  m[15] = 1.0f;
  switch (orientation) {
    case 1: m[1] = -1.0f; m[4] = 1.0f; return;   // (x, y) -> (y, -x)
    case 2: m[0] = -1.0f; m[5] = -1.0f; return;  // (x, y) -> (-x, -y)
    case 3: m[1] = 1.0f; m[4] = -1.0f; return;   // (x, y) -> (-y, x)
    default: m[0] = 1.0f; m[5] = 1.0f; return;
  }
}

void OrthoMatrix(float l, float r, float b, float t, float n, float f, float m[16]) {
  // With l = 0 and r = 480, x = 0 maps to -1 and 480 maps to 1. The 2D view passes b = h and t =
  // 0, so y = 0 lands at +1, the top.
  for (int i = 0; i < 16; ++i) m[i] = 0.0f;
  m[0] = 2.0f / (r - l);
  m[5] = 2.0f / (t - b);
  m[10] = -2.0f / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  m[15] = 1.0f;
}
