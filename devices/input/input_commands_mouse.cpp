/*
 * Provides the mouse commands a program calls, all acting on the engine's one input object and
 * answering zeros while there is none. MouseState reads the current mouse with a frame snapshot
 * and turns that position to the renderer's orientation. It then clamps it to the turned window
 * size and maps it onto the virtual screen when a scale is set. MouseAxis reads without a
 * snapshot, so its move and wheel build up since the last snapshot, and it turns the move back
 * from window to screen. MouseSetPosition writes the turned point into the record, and MouseWait
 * pumps window messages until a release, a press and a release.
 */
#include "devices/input/input_commands.h"
#include "devices/input/input_devices.h"
#include "graphics2d/renderer.h"
#include "graphics2d/view_orientation.h"
#include "runtime/engine_state.h"
#include "runtime/frame_step.h"

namespace {

constexpr int32_t kWaitingFrameCount = 31;

InputDevices* Input() { return Engine().input; }

}  // namespace

void MouseState(int32_t* x, int32_t* y, int32_t* button1, int32_t* button2) {
  *x = *y = *button1 = *button2 = 0;
  InputDevices* input = Input();
  if (!input) return;
  int16_t state[6];
  // Snapshot read: afterwards the record's frame position is the current position, which the lines
  // below read, and the wheel sum is back to zero.
  input->MouseReadState(state, 1);
  *button1 = state[0];
  *button2 = state[1];
  const MouseRecord& m = input->mice[input->currentMouse];
  int32_t px = m.frameX, py = m.frameY;
  EngineState& e = Engine();
  int32_t limitX = e.windowWidth, limitY = e.windowHeight;
  if (OpenGLSorvanti* renderer = e.renderer) {
    renderer->OrientPointFromWindow(m.frameX, m.frameY, &px, &py);
    // Orientations 1 and 3 swap width and height: a renderer window of 640 by 480 gives limits 480
    // and 640.
    const bool turned = renderer->orientation == 1 || renderer->orientation == 3;
    limitX = turned ? renderer->windowHeight : renderer->windowWidth;
    limitY = turned ? renderer->windowWidth : renderer->windowHeight;
  }
  // The limits themselves are reachable.
  if (px < 0) px = 0;
  if (py < 0) py = 0;
  if (px >= limitX) px = limitX;
  if (py >= limitY) py = limitY;
  // The clamp comes before the mapping, so the virtual screen's margins give
  // values outside it.
  if (e.virtualScale != 0.0f) {
    // With offset 80 and scale 2, px 100 gives 10 and px 0 gives -40; the cast truncates toward
    // zero.
    px = static_cast<int32_t>((static_cast<double>(px) - e.virtualOffsetX) / e.virtualScale);
    py = static_cast<int32_t>((static_cast<double>(py) - e.virtualOffsetY) / e.virtualScale);
  }
  *x = px;
  *y = py;
}

void MouseStateF(double* x, double* y, double* button1, double* button2) {
  int32_t ix, iy, b1, b2;
  MouseState(&ix, &iy, &b1, &b2);
  *x = ix;
  *y = iy;
  *button1 = b1;
  *button2 = b2;
}

int32_t MouseAxis(int32_t i) {
  InputDevices* input = Input();
  if (!input) return 0;
  int16_t state[6];
  // No snapshot: state[3] and state[4] are the move since the last frame snapshot, and state[5] is
  // the wheel steps summed since then, a sum the record keeps.
  input->MouseReadState(state, 0);
  int32_t dx = state[3], dy = state[4];
  // Turned as a point from the window is, without the offsets: the inverse
  // of the turn that takes vectors to the window.
  if (OpenGLSorvanti* renderer = Engine().renderer) {
    const int32_t o = renderer->orientation;
    // An orientation of 1 becomes 3, 3 becomes 1 and 2 stays 2; any other value passes 0.
    OrientationVector(o >= 1 && o <= 3 ? 4 - o : 0, state[3], state[4], &dx, &dy);
  }
  // Indices 0 and 1 give the turned move, 2 the wheel, and 3 to 5 the three buttons as 0 or 1; any
  // other index gives 0.
  switch (i) {
    case 0: return dx;
    case 1: return dy;
    case 2: return state[5];
    case 3: return state[0];
    case 4: return state[1];
    case 5: return state[2];
    default: return 0;
  }
}

int32_t MouseGetCount() {
  InputDevices* input = Input();
  return input ? input->MouseCount() : 0;
}

void MouseSelect(int32_t n) {
  InputDevices* input = Input();
  if (!input) return;
  // An index outside 0..count-1 selects mouse 0.
  input->MouseSelectIndex(n >= 0 && n < input->MouseCount() ? n : 0);
}

void MousePointerShow(double v) {
  if (InputDevices* input = Input()) input->PointerShow(v != 0.0);
}

void MouseSetPosition(int32_t x, int32_t y) {
  InputDevices* input = Input();
  if (!input) return;
  int32_t wx = x, wy = y;
  if (OpenGLSorvanti* renderer = Engine().renderer) renderer->OrientPointToWindow(x, y, &wx, &wy);
  MouseRecord& m = input->mice[input->currentMouse];
  // Raw and frame positions both take the point, so a hidden pointer's summed movement continues
  // from it.
  m.x = m.frameX = wx;
  m.y = m.frameY = wy;
}

void MouseWait() {
  InputDevices* input = Input();
  if (!input) return;
  EngineState& e = Engine();
  // The frame counter holds this value while the three loops wait out a button already held, then
  // a press, then its release. Each loop pumps window messages, and every MouseAnyButton call
  // snapshots the current record.
  e.frameCounter = kWaitingFrameCount;
  while (input->MouseAnyButton()) WindowMessageStep();
  while (!input->MouseAnyButton()) WindowMessageStep();
  while (input->MouseAnyButton()) WindowMessageStep();
  e.frameCounter = 0;
}
