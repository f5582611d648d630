/*
 * The paused flag and the Escape setting live in the engine state; each change of the paused flag
 * calls the program's pause or resume callback by name.
 */
#include "runtime/pause.h"

#include "runtime/callbacks.h"
#include "runtime/engine_state.h"

void PauseSet(bool pause) {
  EngineState& e = Engine();
  // With automatic pausing off every request becomes 0, meaning run.
  const int32_t request = e.autoPause ? (pause ? 1 : 0) : 0;
  if (request == e.paused) return;
  e.paused = request;
  CallbackCallByName(DynString(request ? "VTL_ON_PAUSE" : "VTL_ON_RESUME"));
  // The callback may have changed it; the request holds.
  e.paused = request;
}

// Switching automatic pausing off resumes, with the flag set again after the callback as in
// PauseSet.
void PauseSetAuto(bool on) {
  EngineState& e = Engine();
  e.autoPause = on ? 1 : 0;
  if (e.autoPause || !e.paused) return;
  e.paused = 0;
  CallbackCallByName(DynString("VTL_ON_RESUME"));
  e.paused = 0;
}

void EscapeEndsSet(int32_t value) { Engine().escapeEndsProgram = value != 0 ? 1 : 0; }

int32_t EscapeEndsGet() { return Engine().escapeEndsProgram != 0 ? 1 : 0; }
