#include "devices/line_input_screen.h"

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"

namespace {

// Grabbing the screen into a background slot and printing text come with the
// renderer's read-back and 2D commands; until they are there, the slot stays
// empty and draws nothing, and no text is shown.
void Grab(int32_t) {}
void Print(const DynString&, int32_t, int32_t, int32_t) {}

void DrawBackground(int32_t slot) {
  if (OpenGLSorvanti* renderer = Engine().renderer) renderer->DrawBackgroundSlot(slot);
}
void FreeBackground(int32_t slot) {
  if (OpenGLSorvanti* renderer = Engine().renderer) renderer->FreeBackgroundSlot(slot);
}

const LineInputScreen kRenderer = {Grab, DrawBackground, FreeBackground, Print};
const LineInputScreen* current = nullptr;

}  // namespace

void LineInputScreenSet(const LineInputScreen* screen) { current = screen; }
const LineInputScreen& LineInputScreenGet() { return current ? *current : kRenderer; }
