/*
 * The registered main program and shutdown hook are file-level pointers; with none registered the
 * calls do nothing, and ProgramMainCall returns 0.
 */
#include "runtime/program.h"

namespace {
int32_t (*programMain)() = nullptr;
void (*shutdownHook)() = nullptr;
}  // namespace

void ProgramSetMain(int32_t (*main)()) { programMain = main; }

int32_t ProgramMainCall() { return programMain ? programMain() : 0; }

void GameShutdownHookSet(void (*hook)()) { shutdownHook = hook; }

void GameShutdownHookCall() {
  if (shutdownHook) shutdownHook();
}
