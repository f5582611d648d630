// Process entry of the game executable.
#include "platform/system.h"
#include "runtime/value_hooks.h"

int main(int argc, char** argv) {
  PlatRecordArguments(argc, argv);
  RuntimeInstallValueHooks();
  return 0;
}
