// Process entry of the game executable.
#include "platform/system.h"
#include "runtime/engine_start.h"
#include "runtime/program.h"
#include "runtime/value_hooks.h"

namespace {
// The start-up show state when the platform gives none.
constexpr int32_t kShowDefault = 10;
}  // namespace

int main(int argc, char** argv) {
  PlatRecordArguments(argc, argv);
  RuntimeInstallValueHooks();
  ProgramRegisterServices();
  return WinMain(1, 0, nullptr, kShowDefault);
}
