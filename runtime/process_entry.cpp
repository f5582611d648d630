#include "runtime/process_entry.h"

#include "platform/system/system.h"
#include "runtime/engine_start.h"
#include "runtime/data/value_hooks.h"

namespace {
// The start-up show state when the platform gives none.
constexpr int32_t kShowDefault = 10;
}  // namespace

int ProcessRun(int argc, char** argv) {
  PlatRecordArguments(argc, argv);
  RuntimeInstallValueHooks();
  return WinMain(1, 0, nullptr, kShowDefault);
}
