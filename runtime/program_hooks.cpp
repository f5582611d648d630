/*
 * The shutdown hook is a file-level pointer; calling it does nothing while none is set.
 */
#include "runtime/program.h"

namespace {
void (*shutdownHook)() = nullptr;
}

void GameShutdownHookSet(void (*hook)()) { shutdownHook = hook; }

void GameShutdownHookCall() {
  if (shutdownHook) shutdownHook();
}
