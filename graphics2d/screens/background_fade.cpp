// The blocking cross-fade from the current screen to a picture, which then
// stays as the background drawn at the start of every frame.
#include "graphics2d/commands/draw_commands.h"
#include "graphics2d/draw_core.h"
#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "runtime/frame_step.h"
#include "runtime/files/pack_archive.h"
#include "runtime/timers.h"
#include "values/error_codes.h"

namespace {

void FadeFailed(OpenGLSorvanti& r) {
  ErrorReport(kErrorNoSuchFile);
  r.FreeBackgroundSlot(0);
  r.SetClearColour(0);
}

}  // namespace

void GfxFadeToImage(const DynString& file, int32_t milliseconds) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  ErrorClear();
  DynString name(file);
  if (!PackResolveName(name)) {
    FadeFailed(*r);
    return;
  }
  r->GrabScreenToBackground(2);
  if (!r->LoadBackgroundImage(1, name.c_str())) {
    r->FreeBackgroundSlot(2);
    FadeFailed(*r);
    return;
  }
  r->FreeBackgroundSlot(0);
  r->SetClearColour(0);
  const float d = static_cast<float>(milliseconds);
  const double end = TimerReadMsSinceStart() + d;
  double a = 0.9;
  do {
    GfxSetAlphaMode(a);
    r->DrawBackgroundSlot(2);
    GfxSetAlphaMode(1.0 - a);
    r->DrawBackgroundSlot(1);
    FrameShow();
    // The renderer may have gone with the program's end inside the frame.
    r = Engine().renderer;
    if (!r) return;
    a = (end - TimerReadMsSinceStart()) / d;
  } while (a > 0.0 && a < 1.0);
  GfxSetAlphaMode(0.0);
  r->DrawBackgroundSlot(1);
  r->GrabScreenToBackground(0);
  r->FreeBackgroundSlot(1);
  r->FreeBackgroundSlot(2);
  FrameShow();
}
