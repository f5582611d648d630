#include "runtime/errors.h"

#include <cstdio>

#include "runtime/engine_state.h"

namespace {

const char* CodeText(int32_t code) {
  switch (code) {
    case 0: return "success";
    case 3: return "no such file";
    case 7: return "out of memory";
    case 9: return "out of bounds";
    case 20: return "out of data";
    default: return "unknown error";
  }
}

}  // namespace

int32_t ErrorReport(int32_t code) {
  if (code == 0) return 0;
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
  std::snprintf(text, sizeof text, "%.4d %s", code, CodeText(code));
  return StrFromCStr(text);
}
