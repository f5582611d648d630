// The frame commands of the program: the frame-rate limit and the clear colour.
#include "graphics2d/commands/frame_commands.h"

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "values/text/number_text.h"

void GfxLimitFps(double framesPerSecond, int32_t waitForVsync) {
  if (OpenGLSorvanti* r = Engine().renderer) r->SetFrameLimit(NumberToInt32(framesPerSecond), waitForVsync != 0);
}

void GfxSetClearColour(int32_t colour) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  r->FreeBackgroundSlot(0);
  r->SetClearColour(static_cast<uint32_t>(colour));
}
