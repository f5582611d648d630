/*
 * Turns the program's viewport into the renderer's. While virtualScale is nonzero and the back
 * buffer is the target, each value is scaled and x, y are shifted by the virtual offset: scale 2
 * and offset X 10 take x = 5 to 20. The scale itself then goes to SetViewport2D.
 */
#include "graphics2d/view_commands.h"

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "runtime/services/scene_service.h"
#include "values/number_text.h"

int32_t& CommandScreen() {
  static int32_t screen = -1;
  return screen;
}

void GfxSetViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
  EngineState& e = Engine();
  OpenGLSorvanti* r = e.renderer;
  if (!r) return;
  float scale = 1.0f;
  float s = e.virtualScale;
  if (s != 0.0f && CommandScreen() == -1) {
    // Only w is tested; w < 1 picks the whole virtual size.
    if (w < 1) {
      w = e.virtualWidth;
      h = e.virtualHeight;
    }
    x = NumberToInt32(static_cast<double>(x) * s) + e.virtualOffsetX;
    y = NumberToInt32(static_cast<double>(y) * s) + e.virtualOffsetY;
    w = NumberToInt32(static_cast<double>(w) * s);
    h = NumberToInt32(static_cast<double>(h) * s);
    scale = s;
  }
  if (e.scene) SceneServiceGet().setShadowPass(e.scene, false);
  r->SetViewport2D(x, y, w, h, scale);
}
