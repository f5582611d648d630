/*
 * Each frame ends in FrameShow, which runs FramePresent and then FrameResetState, and all of them
 * work on the shared engine state that Engine() returns. FramePresent first honours an activation
 * request and records the frame times. While the program is paused it spins in WindowMessageStep.
 * It then takes mouse snapshots and checks the exit keys, ending the program through EngineEnd.
 * Otherwise it turns the shadow pass off, restarts music if due, pumps messages and shows the
 * screen. FrameResetState puts the drawing state back and counts the frame, and WindowMessageStep
 * uses that count to decide when to wait for key or mouse activity.
 */
#include "runtime/frame_step.h"

#include <cstdio>

#include "platform/window/window.h"
#include "runtime/callbacks.h"
#include "runtime/engine_end.h"
#include "runtime/engine_state.h"
#include "runtime/log_file.h"
#include "runtime/services/input_service.h"
#include "runtime/services/renderer_service.h"
#include "runtime/services/scene_service.h"
#include "runtime/services/music_service.h"
#include "runtime/timers.h"
#include "runtime/window_pump.h"

namespace {

// False when there is no input object; otherwise each call is one poll of the input service, so it
// can reread the keyboard.
bool KeyDown(uint8_t key) {
  InputDevices* input = Engine().input;
  return input && InputServiceGet().keyState(input, key);
}

// Escape (or key 129) while the Escape setting is on.
bool EscapeKeyDown() { return Engine().escapeEndsProgram && (KeyDown(129) || KeyDown(1)); }

// Takes one snapshot per mouse record, counting down from mouseCount; a count of 0 or less takes
// none.
void MouseSnapshots() {
  InputDevices* input = Engine().input;
  if (!input) return;
  const InputService& service = InputServiceGet();
  for (int32_t i = service.mouseCount(input); i > 0; --i) service.mouseSnapshot(input);
}

// Shows and raises the main window, writing "activate" and "ok" to stdout with a flush between;
// clearing the request means FramePresent acts on it once.
void ActivateMainWindow() {
  EngineState& e = Engine();
  std::puts("activate");
  // The window system gives the focus to a raised window on its own terms;
  // showing and raising is all a program can ask.
  PlatWindowShow(e.mainWindow);
  PlatWindowRaise(e.mainWindow);
  std::puts("ok");
  std::fflush(stdout);
  e.activationRequest = 0;
}

// The same music, hook lookup and pump sequence as the end of FramePresent, with wait passed to
// the pump.
void IdlePump(bool wait) {
  MusicRestartIfDue();
  Win32MsgHookLookup();
  WindowPumpMessages(Engine().renderer, Engine().win32MsgHook, wait);
}

// Wakes every 500 ms to pump and wait, until the pause ends or an activation request arrives.
void PauseLoop() {
  EngineState& e = Engine();
  LogAppend("pause loop in showscreen/hibernate\n");
  while (e.paused && e.activationRequest == 0) {
    TimerSleep(500);
    IdlePump(true);
  }
  LogAppend("pause loop ended\n");
}

// All four are zeroed first, so without an input object the reading is 0, 0, no buttons.
void MouseReading(int32_t* x, int32_t* y, int32_t* b1, int32_t* b2) {
  *x = *y = *b1 = *b2 = 0;
  if (InputDevices* input = Engine().input) InputServiceGet().mouseState(input, x, y, b1, b2);
}

// Any key from 0 to 254 down (255 is not scanned).
bool AnyKeyDown() {
  for (int32_t k = 0; k < 255; ++k) {
    if (KeyDown(static_cast<uint8_t>(k))) return true;
  }
  return false;
}

}  // namespace

// A restart time of 0 or less means none is scheduled. When due, the next time is now plus the
// music's length but at least 500 ms: a length of 300 gives 500, and a length of 2000 gives 2000.
void MusicRestartIfDue() {
  EngineState& e = Engine();
  if (!(e.musicRestartMs > 0) || TimerReadMs() < e.musicRestartMs) return;
  const MusicService& music = MusicServiceGet();
  uint32_t interval = 500;
  if (music.lengthMs() > 499) interval = music.lengthMs();
  e.musicRestartMs = TimerReadMs() + interval;
  music.restart();
}

// State -1 means not yet looked up; afterwards it is 1 or 0, so a missing function is searched for
// only once and the hook stays null.
void Win32MsgHookLookup() {
  EngineState& e = Engine();
  if (e.win32MsgHookState != -1) return;
  e.win32MsgHook = CallbackFind(DynString("VTL_WIN32_MSG"));
  e.win32MsgHookState = e.win32MsgHook ? 1 : 0;
}

void CallbackCallWin32Msg() {
  Win32MsgHookLookup();
  if (Engine().win32MsgHook) Engine().win32MsgHook();
}

void FrameShow() {
  FramePresent();
  FrameResetState();
}

void FramePresent() {
  EngineState& e = Engine();
  if (e.activationRequest) ActivateMainWindow();

  e.previousPresentMs = e.currentPresentMs;
  e.currentPresentMs = TimerReadMs();

  // Setting the counter to 31 puts each WindowMessageStep past its threshold of 30, so it waits
  // for activity or enters PauseLoop instead of spinning.
  while (e.paused) {
    e.frameCounter = 31;
    WindowMessageStep();
  }

  MouseSnapshots();

  // The program ends on Escape under the Escape setting, or when keys 56 and 62 are both held.
  if (EscapeKeyDown() || (KeyDown(56) && KeyDown(62))) {
    EngineEnd();
    // Only an end already under way returns here: the frame is not shown.
    return;
  }

  if (e.scene) SceneServiceGet().setShadowPass(e.scene, false);
  MusicRestartIfDue();
  Win32MsgHookLookup();
  WindowPumpMessages(e.renderer, e.win32MsgHook, false);
  if (e.renderer) RendererServiceGet().showScreen(e.renderer, e.win32MsgHook);
}

void FrameResetState() {
  EngineState& e = Engine();
  const RendererService& renderer = RendererServiceGet();
  renderer.setViewport(0, 0, 0, 0);
  if (e.renderer) {
    renderer.clearOrDrawBackground(e.renderer);
    renderer.setAlphaTest(e.renderer, 1.0f);
  }
  renderer.blendingOn();
  if (e.renderer) renderer.setGlobalAlpha(e.renderer, 1.0f);

  // The reset's own record of the colour it set: since nothing else changes
  // it, the colour is set at the first reset only.
  float* colour = e.frameResetColour;
  if (colour[0] != 1.0f || colour[1] != 1.0f || colour[2] != 1.0f || colour[3] != 1.0f) {
    colour[0] = colour[1] = colour[2] = colour[3] = 1.0f;
    renderer.setColour(1.0f, 1.0f, 1.0f, 1.0f);
  }

  const SceneService& scene = SceneServiceGet();
  scene.setMipmapping(0);
  if (e.scene) scene.useShader(e.scene, -1);
  // The next KeyDown then rereads the keyboard instead of using keys from earlier polls.
  if (e.input) InputServiceGet().keyPollReset(e.input);
  // This counts frames since the last activity; WindowMessageStep starts waiting once it reaches
  // 30.
  e.frameCounter += 1;
}

void FrameCounterReset() { Engine().frameCounter = 0; }

// Below 30 frames it only pumps without waiting. From 30 it takes a reference mouse reading, then
// runs up to 100 passes of pumping and a 10 ms sleep. Activity resets the counter to 0; without
// activity the counter stays, so the next step waits again.
void WindowMessageStep() {
  EngineState& e = Engine();
  IdlePump(false);
  if (e.frameCounter < 30) return;

  int32_t refX, refY, refB1, refB2;
  MouseReading(&refX, &refY, &refB1, &refB2);
  for (int pass = 0; pass < 100; ++pass) {
    IdlePump(true);
    if (e.paused) {
      PauseLoop();
      return;
    }
    MouseSnapshots();
    // An end already under way returns here; the pass goes on.
    if (EscapeKeyDown()) EngineEnd();
    bool activity = AnyKeyDown();
    int32_t x, y, b1, b2;
    MouseReading(&x, &y, &b1, &b2);
    // Buttons count while held, but position counts only as a change from the reference.
    activity = activity || x != refX || y != refY || b1 != 0 || b2 != 0;
    TimerSleep(10);
    if (activity) {
      e.frameCounter = 0;
      return;
    }
  }
}
