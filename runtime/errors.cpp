/*
 * Keeps the last error record: ErrorReport stores a code with the current line, ErrorLastText
 * formats it.
 */
#include "runtime/errors.h"

#include <cstdio>

#include "runtime/engine_state.h"
#include "values/error_codes.h"

int32_t ErrorReport(int32_t code) {
  if (code == kErrorNone) return kErrorNone;
  EngineState& e = Engine();
  e.lastErrorCode = code;
  e.errorLine = e.currentLine;
  std::printf("error: %x\n", static_cast<unsigned>(code));
  std::fflush(stdout);
  return code;
}

void ErrorClear() { Engine().lastErrorCode = 0; }

DynString ErrorLastText() {
  int32_t code = Engine().lastErrorCode;
  char text[64];
  // %.4d pads to four digits: code 3 gives "0003" before its text.
  std::snprintf(text, sizeof text, "%.4d %s", code, ErrorCodeText(code));
  return StrFromCStr(text);
}
