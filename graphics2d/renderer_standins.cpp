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

void OpenGLSorvanti::EndScreen() { currentScreen = -1; }

void FontLoad(const DynString& name, int32_t font) {
  if (font < 0 || font >= kFontCount) return;
  Engine().currentFont = font;
}

void FontSelect(int32_t font, double scale) {
  if (font < 0 || font >= kFontCount) return;
  Engine().currentFont = font;
  if (OpenGLSorvanti* renderer = Engine().renderer) renderer->fontScale[font] = static_cast<float>(scale);
}
