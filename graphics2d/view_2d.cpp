// The 2D view: the logical rectangle drawn into, mapped onto the window with
// the orientation's quarter turns and the virtual-resolution scale, or onto
// the current off-screen screen; and the fixed GL state 2D drawing starts from.
#include <GL/gl.h>

#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texel_mapping.h"
#include "graphics2d/sprites/texture_state.h"
#include "graphics2d/view_orientation.h"

void GlMultOrthoMatrix(float left, float right, float bottom, float top, float nearZ, float farZ) {
  float m[16];
  OrthoMatrix(left, right, bottom, top, nearZ, farZ, m);
  glMultMatrixf(m);
}

// Sets the projection and modelview for drawing into the logical rectangle x, y, w, h; w or h
// below 1 selects the whole target. viewport[] keeps the logical rectangle, not the turned window
// one.
void OpenGLSorvanti::SetViewport2D(int32_t x, int32_t y, int32_t w, int32_t h, float scale) {
  // The logical size is copied from the window only on the first call, so later window resizes
  // keep it.
  if (logicalHeight == 0) {
    logicalHeight = windowHeight;
    logicalWidth = windowWidth;
  }
  bool onScreen = currentScreen >= 0 && currentScreen < kScreenCount;
  // Orientations 1 and 3 are quarter turns, so the full view swaps the stored size: logical 480 x
  // 320 under orientation 1 gives w = 320, h = 480.
  bool turned = orientation == 1 || orientation == 3;
  if (w < 1 || h < 1) {
    x = 0;
    y = 0;
    if (onScreen) {
      w = screens[currentScreen].width;
      h = screens[currentScreen].height;
    } else {
      w = turned ? logicalHeight : logicalWidth;
      h = turned ? logicalWidth : logicalHeight;
    }
  }
  glMatrixMode(GL_PROJECTION);
  // An off-screen screen's GL y counts from the bottom of its sprite picture: picture height 256,
  // h 100, y 20 give 136. glOrtho then puts logical y = 0 at the top.
  if (onScreen) {
    // Screens are drawn unturned and unscaled.
    glViewport(x, ScreenPictureHeight() - h - y, w, h);
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
  } else {
    float turn[16];
    OrientationTurnMatrix(orientation, turn);
    glLoadMatrixf(turn);
    // The logical rectangle becomes the window rectangle under the turn, with y counted from the
    // window's bottom as glViewport takes it.
    PixelRect v = OrientationGlViewport(orientation, windowWidth, windowHeight, {x, y, w, h});
    glViewport(v.x, v.y, v.w, v.h);
    // The ortho mapping acts first, the turn second.
    GlMultOrthoMatrix(0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, -1.0f, 1.0f);
  }
  viewport[0] = x;
  viewport[1] = y;
  viewport[2] = w;
  viewport[3] = h;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (scale != 1.0f && !onScreen) glScalef(scale, scale, scale);
  // Both matrices were just replaced, so the texel mapping's record of them is dropped.
  TexelMappingForget();
}

// Returns 0 when no screen is current or its sprite id is out of range.
int32_t OpenGLSorvanti::ScreenPictureHeight() const {
  if (currentScreen < 0 || currentScreen >= kScreenCount) return 0;
  int32_t s = screens[currentScreen].sprite;
  return s >= 0 && s < kSpriteIds ? sprites[s].height : 0;
}

// Resets the view to the whole target at scale 1; the logical size fixed by the first viewport
// call is kept.
void OpenGLSorvanti::SetWindowSize2D(int32_t width, int32_t height) {
  windowWidth = width;
  windowHeight = height;
  SetViewport2D(0, 0, 0, 0, 1.0f);
}

// Sets the whole-target view first, then resets the state cache before switching states through
// it.
void OpenGLSorvanti::Init2DState() {
  SetViewport2D(0, 0, 0, 0, 1.0f);
  GlStateCache& cache = GlStates();
  cache.Reset();
  cache.Disable(kGlCacheDepthTest);
  cache.Disable(kGlCacheCullFace);
  glFrontFace(GL_CCW);
  RendererColour().Set(1.0f, 1.0f, 1.0f, 1.0f);
  cache.Disable(kGlCacheFog);
  cache.Disable(kGlCacheLineSmooth);
  cache.Disable(kGlCachePointSmooth);
  cache.Disable(kGlCacheStencilTest);
  cache.Disable(kGlCacheNormalize);
  cache.Disable(kGlCacheLighting);
  glShadeModel(GL_FLAT);
  cache.Disable(kGlCacheColorMaterial);
  cache.Disable(kGlCacheDither);
  cache.Disable(kGlCachePolygonSmooth);
  cache.Disable(kGlCachePolygonOffsetPoint);
  cache.Disable(kGlCacheAutoNormal);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_FASTEST);
  smoothing = 1;
  // The texture cache is read back from the current context before the sprite binding below.
  TextureStateReset();
  BindSpriteTexture(-1, -1, 0, nullptr);
  cache.Disable(kGlCacheAlphaTest);
  alphaTestThreshold = 1.0f;
  cache.Enable(kGlCacheBlend);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  globalAlpha = 1.0f;
  // Set again so that the colour's alpha matches globalAlpha.
  RendererColour().Set(1.0f, 1.0f, 1.0f, globalAlpha);
}

void OpenGLSorvanti::OrientPointFromWindow(int32_t wx, int32_t wy, int32_t* x, int32_t* y) {
  OrientationPointFromWindow(orientation, windowWidth, windowHeight, wx, wy, x, y);
}

void OpenGLSorvanti::OrientPointToWindow(int32_t x, int32_t y, int32_t* wx, int32_t* wy) {
  OrientationPointToWindow(orientation, windowWidth, windowHeight, x, y, wx, wy);
}

void OpenGLSorvanti::OrientVector(int32_t dx, int32_t dy, int32_t* ox, int32_t* oy) {
  OrientationVector(orientation, dx, dy, ox, oy);
}

void OpenGLSorvanti::OrientRectToWindow(int32_t x, int32_t y, int32_t w, int32_t h, int32_t* ox, int32_t* oy,
                                        int32_t* ow, int32_t* oh) {
  PixelRect r = OrientationRectToWindow(orientation, windowWidth, windowHeight, {x, y, w, h});
  *ox = r.x;
  *oy = r.y;
  *ow = r.w;
  *oh = r.h;
}

void OpenGLSorvanti::OrientRectToWindowReversed(int32_t x, int32_t y, int32_t w, int32_t h, int32_t* ox,
                                                int32_t* oy, int32_t* ow, int32_t* oh) {
  PixelRect r = OrientationRectToWindowReversed(orientation, windowWidth, windowHeight, {x, y, w, h});
  *ox = r.x;
  *oy = r.y;
  *ow = r.w;
  *oh = r.h;
}
