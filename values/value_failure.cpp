#include "values/value_failure.h"

#include <cstdio>
#include <cstdlib>

#include "values/state_reset.h"

namespace {

// Without a runtime (the value layer used alone) a fatal failure prints the
// code as the runtime's reporter would and ends with code 0.
void DefaultFail(int32_t code) {
  std::printf("error: %x\n", static_cast<unsigned>(code));
  std::fflush(stdout);
}

ValueFailHandler g_failHandler = DefaultFail;
ValueDebugHandler g_debugHandler = nullptr;

}  // namespace

void ValueSetFailHandler(ValueFailHandler handler) { g_failHandler = handler ? handler : DefaultFail; }

void ValueSetDebugHandler(ValueDebugHandler handler) { g_debugHandler = handler; }

void ValueHandlersReset() {
  g_failHandler = DefaultFail;
  g_debugHandler = nullptr;
}

void ValueFail(int32_t code) {
  g_failHandler(code);
  // The handler returns only when an end is already running (or when there is
  // no runtime): nothing may go on after a fatal failure.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}

void ValueDebugWrite(const char* text) {
  if (g_debugHandler) g_debugHandler(text);
}
