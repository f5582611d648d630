// The end of each frame: the swap, the back buffer prepared for the next
// frame (cleared, or filled with the background picture), the window's
// messages kept flowing, and the wait that holds the frame-rate limit.
#include <GL/gl.h>

#include "graphics2d/draw_core.h"
#include "graphics2d/screens/frame_pacing.h"
#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texel_mapping.h"
#include "graphics2d/poly_batch.h"
#include "platform/window/window.h"
#include "runtime/engine_state.h"
#include "runtime/timers.h"
#include "runtime/window_pump.h"

uint32_t OpenGLSorvanti::ShowScreen(MessageHook hook) {
  EndScreen();
  PlatGlSwap(window);
  ClearOrDrawBackground();
  if (WindowPumpMessages(this, hook, false) == 0) return 0;
  FrameWaitHooks wait;
  wait.now = [] { return TimerReadMs(); };
  wait.sleepUntilMs = [](double ms) { TimerSleepUntilMs(ms); };
  wait.pump = [this, hook] { return WindowPumpMessages(this, hook, false); };
  double now = 0.0;
  if (FrameWaitUntilDue(nextFrameTime, wait, &now) == 0) return 0;
  nextFrameTime = FrameNextDueTime(nextFrameTime, frameTime, now);
  return 1;
}

void OpenGLSorvanti::ClearOrDrawBackground() {
  if (backgroundSlot[0] == -1) {
    GLbitfield mask = 0;
    if (clearColourEachFrame == 1) mask |= GL_COLOR_BUFFER_BIT;
    if (clearDepthOnce == 1) {
      clearDepthOnce = 0;
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0) glClear(mask);
    return;
  }
  DrawBackgroundSlot(0);
}

void OpenGLSorvanti::DrawBackgroundSlot(int32_t slot) {
  if (slot < 0 || slot >= kBackgroundSlots) return;
  int32_t s = backgroundSlot[slot];
  // A slot that holds no sprite draws nothing.
  if (s < 0 || s >= kSpriteIds || sprites[s].width == 0) return;
  // The margins around a scaled picture.
  if (Engine().virtualScale > 1.0f) glClear(GL_COLOR_BUFFER_BIT);
  BindSpriteTexture(s, -1, 0, nullptr);
  ApplyTextureFilter();
  const SpriteRecord& r = sprites[s];
  float w = r.width, h = r.height, u = r.uExtent, v = r.vExtent;
  const float quad[16] = {w, 0, u, v, 0, 0, 0, v, 0, h, 0, 0, w, h, u, 0};
  GfxDrawQuad(quad, SpriteQuadTexelMapping(smoothing, r, quad));
}

void OpenGLSorvanti::FreeBackgroundSlot(int32_t slot) {
  if (slot < 0 || slot >= kBackgroundSlots) return;
  DeleteSprite(backgroundSlot[slot]);
  backgroundSlot[slot] = -1;
}

void OpenGLSorvanti::SetFrameLimit(int32_t framesPerSecond, uint8_t vsync) {
  // Asked for, never relied on: the wait in ShowScreen keeps the rate.
  if (gl.wglSwapIntervalEXT) gl.wglSwapIntervalEXT(vsync != 0 ? 1 : 0);
  frameTime = FrameTimeForRate(framesPerSecond);
}

void OpenGLSorvanti::SetClearColour(uint32_t colour) {
  if (colour == 0xFFFFFFFFu) {
    clearColourEachFrame = 0;
    return;
  }
  clearColourEachFrame = 1;
  float alpha = colour == spriteColourKey ? 0.0f : 1.0f;
  glClearColor((colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f, alpha);
  glClear(GL_COLOR_BUFFER_BIT);
}

void OpenGLSorvanti::DeleteAllSprites() {
  for (int32_t id = 0; id < kSpriteIds - 1; ++id) DeleteSprite(id);
  for (int32_t& slot : backgroundSlot) {
    DeleteSprite(slot);
    slot = -1;
  }
}
