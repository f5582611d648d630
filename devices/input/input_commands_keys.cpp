/*
 * Keyboard commands on the engine's input object, fetched anew by each call; with none they return
 * 0, an empty text or at once. KeyWait and InputLine keep messages or frames turning while they
 * wait, and InputLine redraws background slot 3 with the text and a blinking cursor each frame
 * until a line feed, which the number versions then parse.
 */
#include "devices/input/input_commands.h"
#include "devices/input/input_devices.h"
#include "devices/input/line_input_screen.h"
#include "runtime/engine_state.h"
#include "runtime/frame_step.h"
#include "values/text/number_text.h"

namespace {

constexpr int32_t kLineInputSlot = 3;
constexpr int32_t kCursorPhaseFrames = 20;  // the "_" shows for 21 idle frames, then hides for 21

// Set while a command waits, so that the idle step polls the devices.
constexpr int32_t kWaitingFrameCount = 31;

InputDevices* Input() { return Engine().input; }

}  // namespace

int32_t KeyState(uint8_t key) {
  InputDevices* input = Input();
  return input && input->KeyDown(key) ? 1 : 0;
}

DynString KeyReadChar() {
  InputDevices* input = Input();
  // A zero from the queue means no key, giving an empty text.
  const int8_t c = input ? input->KeyQueuePop() : 0;
  DynString text;
  if (c != 0) StrAppendByte(text, c);
  return text;
}

int32_t KeyToAscii(uint32_t scanCode) {
  InputDevices* input = Input();
  return input ? input->KeyToAscii(scanCode) : 0;
}

void KeyWait() {
  InputDevices* input = Input();
  if (!input) return;
  EngineState& e = Engine();
  // Three phases: keys already queued are dropped while messages are pumped, then messages are
  // pumped until a new key arrives, then what is left is dropped without pumping.
  e.frameCounter = kWaitingFrameCount;
  while (input->KeyQueueDiscard()) WindowMessageStep();
  while (!input->KeyQueueDiscard()) WindowMessageStep();
  while (input->KeyQueueDiscard()) {
  }
  e.frameCounter = 0;
}

void InputLine(DynString& text, int32_t x, int32_t y, int32_t proportional) {
  InputDevices* input = Input();
  if (!input) return;
  const LineInputScreen& screen = LineInputScreenGet();
  screen.grab(kLineInputSlot);
  screen.drawBackground(kLineInputSlot);
  screen.print(text, x, y, proportional);
  FramePresent();

  int32_t cursorCount = 0;
  bool cursorShown = false;
  for (;;) {
    FrameResetState();
    input->KeyboardPoll();
    const int8_t c = input->KeyQueuePop();
    // Byte 10 ends the input and frees the background slot; byte 8 removes the last byte, if any.
    if (c == 10) {
      screen.freeBackground(kLineInputSlot);
      return;
    }
    if (c == 8) {
      if (text.length > 0) text.data[--text.length] = 0;
    } else if (c != 0) {
      StrAppendByte(text, c);
    } else if (++cursorCount > kCursorPhaseFrames) {
      cursorCount = 0;
      cursorShown = !cursorShown;
    }
    screen.drawBackground(kLineInputSlot);
    // A copy, so the cursor never becomes part of the text.
    DynString shown = text;
    if (cursorShown) StrAppendByte(shown, '_');
    screen.print(shown, x, y, proportional);
    FramePresent();
  }
}

void InputLineInt(int32_t& value, int32_t x, int32_t y, int32_t proportional) {
  DynString text;
  InputLine(text, x, y, proportional);
  value = StrToInt(text);
}

void InputLineFloat(double& value, int32_t x, int32_t y, int32_t proportional) {
  DynString text;
  InputLine(text, x, y, proportional);
  value = StrToNumber(text);
}
