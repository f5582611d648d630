// Stand-ins for the renderer operations that the display-mode, presentation,
// 2D view, sprite, font and screen units provide. Each answers as start-up,
// the frame step and shutdown rely on; each is removed here when its unit
// brings the real one.
#include <GL/gl.h>

#include "graphics2d/frame_pacing.h"
#include "graphics2d/renderer.h"
#include "graphics2d/renderer_commands.h"
#include "platform/window.h"
#include "runtime/engine_state.h"
#include "runtime/timers.h"
#include "runtime/window_pump.h"

int32_t OpenGLSorvanti::ApplyWindowMode() {
  if (!window) return 1;
  PlatWindowSetClientSize(window, windowWidth, windowHeight);
  int32_t desktopWidth = 0, desktopHeight = 0;
  PlatDesktopSize(&desktopWidth, &desktopHeight);
  PlatWindowSetPosition(window, (desktopWidth - windowWidth) / 2, (desktopHeight - windowHeight) / 2);
  PlatWindowShow(window);
  PlatWindowRaise(window);
  glViewport(0, 0, windowWidth, windowHeight);
  fullScreen = 0;
  return 1;
}

void OpenGLSorvanti::ChangeDisplayMode() { ApplyWindowMode(); }

int32_t OpenGLSorvanti::LeaveFullScreen() {
  PlatWindowHide(window);
  fullScreen = 0;
  WindowPumpMessages(this, nullptr, false);
  return 1;
}

int32_t OpenGLSorvanti::ShowScreen(MessageHook hook) {
  EndScreen();
  PlatGlSwap(window);
  ClearOrDrawBackground();
  WindowPumpMessages(this, hook, false);
  FrameWaitHooks hooks;
  hooks.now = [] { return TimerReadMs(); };
  hooks.sleepMs = [](uint32_t ms) { TimerSleep(ms); };
  hooks.pump = [this, hook] { return WindowPumpMessages(this, hook, false); };
  double now = 0;
  FrameWaitUntilDue(nextFrameTime, hooks, &now);
  nextFrameTime = FrameNextDueTime(nextFrameTime, frameTime, now);
  return 1;
}

void OpenGLSorvanti::ClearOrDrawBackground() {
  GLbitfield mask = 0;
  if (clearColourEachFrame) mask |= GL_COLOR_BUFFER_BIT;
  if (clearDepthOnce) mask |= GL_DEPTH_BUFFER_BIT;
  clearDepthOnce = 0;
  if (mask) glClear(mask);
}

void OpenGLSorvanti::Init2DState() {
  GlStates().Reset();
  GlStateCache& cache = GlStates();
  cache.Disable(kGlCacheDepthTest);
  cache.Disable(kGlCacheCullFace);
  cache.Disable(kGlCacheFog);
  cache.Disable(kGlCacheStencilTest);
  cache.Disable(kGlCacheLighting);
  cache.Enable(kGlCacheBlend);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  globalAlpha = 1.0f;
  alphaTestThreshold = 1.0f;
  RendererColour().Set(1.0f, 1.0f, 1.0f, 1.0f);
  glViewport(0, 0, windowWidth, windowHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, windowWidth, windowHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void OpenGLSorvanti::BuildBuiltinFont(int32_t font) {
  if (font >= 0 && font < kFontCount) fontScale[font] = 1.0f;
}

void OpenGLSorvanti::SetAlphaTest(float threshold) {
  alphaTestThreshold = threshold;
  if (threshold < 1.0f) {
    GlStates().Enable(kGlCacheAlphaTest);
    glAlphaFunc(GL_GREATER, threshold);
  } else {
    GlStates().Disable(kGlCacheAlphaTest);
  }
}

void OpenGLSorvanti::DeleteSprite(int32_t id) {
  if (!sprites || id < 0 || id >= kSpriteIds) return;
  SpriteRecord& sprite = sprites[id];
  if (sprite.texture) glDeleteTextures(1, &sprite.texture);
  if (sprite.mipTexture) glDeleteTextures(1, &sprite.mipTexture);
  delete[] alphaCopy[id];
  alphaCopy[id] = nullptr;
  if (sprite.width != 0 || sprite.texture != 0) {
    sprite = SpriteRecord{};
    sprite.textureWidth = -1;
    sprite.textureHeight = -1;
  }
}

void OpenGLSorvanti::EndScreen() { currentScreen = -1; }

void GfxSetViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
  OpenGLSorvanti* renderer = Engine().renderer;
  if (!renderer) return;
  if (w < 1) {
    x = 0;
    y = 0;
    w = renderer->windowWidth;
    h = renderer->windowHeight;
  }
  renderer->viewport[0] = x;
  renderer->viewport[1] = y;
  renderer->viewport[2] = w;
  renderer->viewport[3] = h;
  glViewport(x, renderer->windowHeight - y - h, w, h);
}

void GfxSetClearColour(int32_t colour) {
  OpenGLSorvanti* renderer = Engine().renderer;
  if (!renderer) return;
  renderer->clearColourEachFrame = colour != -1;
  if (colour == -1) return;
  glClearColor((colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void FontLoad(const DynString& name, int32_t font) {
  if (font < 0 || font >= kFontCount) return;
  Engine().currentFont = font;
}

void FontSelect(int32_t font, double scale) {
  if (font < 0 || font >= kFontCount) return;
  Engine().currentFont = font;
  if (OpenGLSorvanti* renderer = Engine().renderer) renderer->fontScale[font] = static_cast<float>(scale);
}
