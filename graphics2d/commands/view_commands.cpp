/*
 * Maps script coordinates onto the renderer's 2D viewport, with an optional virtual resolution.
 * GfxSetVirtualResolution picks a scale and centring offsets from the target size and stores them
 * in the engine state; VirtualOn holds only while that scale is non-zero and CommandScreen is -1,
 * and the view setters and getter then map through scale and offsets. ScreenUse and
 * GfxSetOrientation change what the view covers, so both reapply the full view.
 */
#include "graphics2d/commands/view_commands.h"

#include <cmath>
#include <initializer_list>

#include "graphics2d/draw_core.h"
#include "graphics2d/renderer.h"
#include "graphics2d/commands/renderer_commands.h"
#include "graphics2d/state_reset.h"
#include "runtime/engine_state.h"
#include "runtime/services/scene_service.h"
#include "values/text/number_text.h"

namespace {

// Off-screen screens are drawn in their own pixels, so the virtual mapping applies only to the
// back buffer.
bool VirtualOn() { return Engine().virtualScale != 0.0f && CommandScreen() == -1; }

// Setting the view or reading the screen ends the 3D shadow pass first.
void EndShadowPass() {
  EngineState& e = Engine();
  if (e.scene) SceneServiceGet().setShadowPass(e.scene, false);
}

// The size a virtual area fits into: the current screen's picture, else the
// logical size (turned for orientations 1 and 3).
void TargetSize(const OpenGLSorvanti& r, int32_t& w, int32_t& h) {
  // A screen whose sprite id is outside the table reports 0 x 0.
  if (r.currentScreen >= 0 && r.currentScreen < kScreenCount) {
    int32_t s = r.screens[r.currentScreen].sprite;
    w = s >= 0 && s < kSpriteIds ? r.sprites[s].width : 0;
    h = s >= 0 && s < kSpriteIds ? r.sprites[s].height : 0;
    return;
  }
  bool turned = r.orientation == 1 || r.orientation == 3;
  w = turned ? r.logicalHeight : r.logicalWidth;
  h = turned ? r.logicalWidth : r.logicalHeight;
}

}  // namespace

int32_t& CommandScreen() {
  static int32_t screen = -1;
  return screen;
}

void CommandStateReset() {
  CommandScreen() = -1;
  CommandColourCache() = ColourCache{};
}

void GfxApplyFullView() {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  EngineState& e = Engine();
  EndShadowPass();
  if (VirtualOn()) {
    const float s = e.virtualScale;
    r->SetViewport2D(e.virtualOffsetX, e.virtualOffsetY, static_cast<int32_t>(e.virtualWidth * s),
                     static_cast<int32_t>(e.virtualHeight * s), s);
  } else {
    r->SetViewport2D(0, 0, 0, 0, 1.0f);
  }
}

void GfxSetViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  EngineState& e = Engine();
  float scale = 1.0f;
  if (VirtualOn()) {
    const float s = e.virtualScale;
    if (w < 1) {
      w = e.virtualWidth;
      h = e.virtualHeight;
    }
    // Example: at scale 2 with offsets 80 and 60, (10, 5, 100, 50) becomes (100, 70, 200, 100).
    x = NumberToInt32(static_cast<double>(x) * s) + e.virtualOffsetX;
    y = NumberToInt32(static_cast<double>(y) * s) + e.virtualOffsetY;
    w = NumberToInt32(static_cast<double>(w) * s);
    h = NumberToInt32(static_cast<double>(h) * s);
    scale = s;
  }
  EndShadowPass();
  r->SetViewport2D(x, y, w, h, scale);
}

void GfxGetViewport(double& x, double& y, double& w, double& h) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  const int32_t* v = r->GetViewport();
  x = v[0];
  y = v[1];
  w = v[2];
  h = v[3];
  // Inverts GfxSetViewport's mapping: (100, 70, 200, 100) at scale 2 with offsets 80 and 60 reads
  // back as (10, 5, 100, 50). The outputs are left untouched without a renderer.
  if (VirtualOn()) {
    const EngineState& e = Engine();
    const double s = e.virtualScale;
    x = (x - e.virtualOffsetX) / s;
    y = (y - e.virtualOffsetY) / s;
    w /= s;
    h /= s;
  }
}

void GfxGetViewportInt(int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
  double dx = 0, dy = 0, dw = 0, dh = 0;
  GfxGetViewport(dx, dy, dw, dh);
  x = static_cast<int32_t>(dx);
  y = static_cast<int32_t>(dy);
  w = static_cast<int32_t>(dw);
  h = static_cast<int32_t>(dh);
}

float VirtualScaleForRatio(float ratio) {
  if (ratio >= 10.0f) return std::floor(ratio);
  for (float s : {8.0f, 4.0f, 3.0f, 2.0f, 1.5f}) {
    if (ratio >= s) return s;
  }
  return 1.0f;
}

void GfxSetVirtualResolution(double width, double height) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  EngineState& e = Engine();
  // Virtual scaling is switched off first, so the full-view calls below use the unscaled view.
  e.virtualScale = 0.0f;
  // Switching off, and any new virtual size, start again from the window size.
  r->logicalWidth = 0;
  r->logicalHeight = 0;
  if (width <= 0.0 || height <= 0.0) {
    GfxApplyFullView();
    return;
  }
  // The area is fitted to the back buffer: any off-screen screen is left first.
  CommandScreen() = -1;
  r->EndScreen();
  GfxApplyFullView();
  int32_t sw = 0, sh = 0;
  TargetSize(*r, sw, sh);
  // The tighter axis sets the fit. Example: an 800 x 600 target and 320 x 240 give ratio 2.5,
  // scale 2, and offsets (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
  const float ratio = static_cast<float>(std::fmin(sw / width, sh / height));
  const float s = VirtualScaleForRatio(ratio);
  e.virtualOffsetX = static_cast<int32_t>((sw - width * s) * 0.5);
  e.virtualOffsetY = static_cast<int32_t>((sh - s * height) * 0.5);
  e.virtualWidth = static_cast<int32_t>(width);
  e.virtualHeight = static_cast<int32_t>(height);
  e.virtualScale = s;
  // The logical size becomes the virtual size, so TargetSize and the screen-size commands report
  // it while no screen is current.
  r->logicalWidth = e.virtualWidth;
  r->logicalHeight = e.virtualHeight;
  // Reapplied now that the scale is set, so the viewport covers the scaled, centred area.
  GfxApplyFullView();
}

void GfxSetOrientation(int32_t orientation) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  r->orientation = orientation < 0 ? 0 : orientation > 3 ? 3 : orientation;
  GfxApplyFullView();
}

int32_t GfxGetOrientation() {
  OpenGLSorvanti* r = Engine().renderer;
  return r ? r->orientation : 0;
}

void GfxGetScreenSize(double& width, double& height) {
  int32_t w = 0, h = 0;
  GfxGetScreenSizeInt(w, h);
  width = w;
  height = h;
}

void GfxGetScreenSizeInt(int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  if (OpenGLSorvanti* r = Engine().renderer) TargetSize(*r, width, height);
}

void GfxGetDesktopSize(double& width, double& height) {
  width = Engine().desktopWidth;
  height = Engine().desktopHeight;
}

void GfxGetDesktopSizeInt(int32_t& width, int32_t& height) {
  width = Engine().desktopWidth;
  height = Engine().desktopHeight;
}

int32_t ScreenCreate(int32_t screen, int32_t sprite, int32_t width, int32_t height) {
  OpenGLSorvanti* r = Engine().renderer;
  return r && r->CreateScreen(static_cast<uint32_t>(screen), sprite, width, height) ? 1 : 0;
}

// CommandScreen is updated before the full view is reapplied because VirtualOn reads it; virtual
// mapping resumes only on returning to the back buffer.
void ScreenUse(int32_t screen) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  if (screen < 0) {
    CommandScreen() = -1;
    r->EndScreen();
  } else {
    CommandScreen() = screen;
    r->UseScreen(static_cast<uint32_t>(screen));
  }
  GfxApplyFullView();
}

int32_t ScreenFreeId() {
  OpenGLSorvanti* r = Engine().renderer;
  return r ? r->FindFreeScreenId() : -1;
}
