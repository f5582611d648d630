/*
 * Installs FailAndEnd as the value layer's failure handler and DebugOutput as its debugger
 * handler.
 */
#include "runtime/data/value_hooks.h"

#include "runtime/system/debug_output.h"
#include "runtime/engine_end.h"
#include "runtime/errors.h"
#include "values/value_failure.h"

namespace {

// Reports the error code first, then ends the engine through EngineEnd.
void FailAndEnd(int32_t code) {
  ErrorReport(code);
  EngineEnd();
}

}  // namespace

void RuntimeInstallValueHooks() {
  ValueSetFailHandler(FailAndEnd);
  ValueSetDebugHandler(DebugOutput);
}
