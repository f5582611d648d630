/*
 * Keeps the table of drawing calls that line input uses. It is either a file-local default whose
 * entries forward to the engine's renderer, or a table switched in through LineInputScreenSet.
 * Only the pointer is stored, so a switched-in table must outlive its use, and a reset puts the
 * default back.
 */
#include "devices/input/line_input_screen.h"

#include "devices/state_reset.h"
#include "graphics2d/commands/draw_commands.h"
#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"

namespace {

// Each renderer call is skipped while the engine has no renderer.
void Grab(int32_t slot) {
  if (OpenGLSorvanti* renderer = Engine().renderer) renderer->GrabScreenToBackground(slot);
}
void DrawBackground(int32_t slot) {
  if (OpenGLSorvanti* renderer = Engine().renderer) renderer->DrawBackgroundSlot(slot);
}
void FreeBackground(int32_t slot) {
  if (OpenGLSorvanti* renderer = Engine().renderer) renderer->FreeBackgroundSlot(slot);
}
// The current font, z 0, scaled by the font's scale.
void Print(const DynString& text, int32_t x, int32_t y, int32_t proportional) { TextPrint(text, x, y, proportional); }

const LineInputScreen kRenderer = {
    .grab = Grab,
    .drawBackground = DrawBackground,
    .freeBackground = FreeBackground,
    .print = Print,
};
const LineInputScreen* current = nullptr;

}  // namespace

void LineInputScreenSet(const LineInputScreen* screen) { current = screen; }
const LineInputScreen& LineInputScreenGet() { return current ? *current : kRenderer; }

void LineInputStateReset() { current = nullptr; }
