/*
 * Sends debugger output through the platform and provides the program's debugging hooks, which
 * write the source position and the pause and activation flags of the shared EngineState.
 */
#include "runtime/system/debug_output.h"

#include <cstdio>

#include "platform/system/system.h"
#include "runtime/engine_end.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "values/error_codes.h"

void DebugOutput(const char* text) { PlatDebugOutput(text); }

void DebugWrite(const DynString& text) {
  if (!PlatSystem().debuggerAttached()) return;
  DynString message = StrFromCStr("TX");
  StrAppend(message, text);
  PlatDebugOutput(message.c_str());
}

void DebugSetPosition(int32_t source, int32_t line) {
  EngineState& e = Engine();
  e.currentSource = source;
  e.currentLine = line;
}

void DebugAssert(int32_t value) {
  if (value != 0) return;
  DebugWrite(StrFromCStr("Assertion: Value = 0\n"));
  ErrorReport(kErrorAssertion);
  EngineEnd();
}

void DebugBreakPoint(int32_t number) {
  if (!PlatSystem().debuggerAttached()) return;
  char text[16];
  // The number is shown as an unsigned 32-bit value in lower-case hexadecimal: 255 gives "BPff"
  // and -1 gives "BPffffffff", which is 11 bytes with the 0 byte and fits the buffer of 16.
  std::snprintf(text, sizeof text, "BP%x", static_cast<unsigned>(number));
  PlatDebugOutput(text);
  EngineState& e = Engine();
  e.paused = 0;
  e.activationRequest = 1;
}
