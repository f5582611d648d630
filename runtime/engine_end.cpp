#include "runtime/engine_end.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/engine_state.h"

void EngineEnd() {
  EngineState& e = Engine();
  if (e.endStarted) return;
  e.endStarted = 1;
  std::fputs("exit\n", stdout);
  std::fflush(stdout);
  std::exit(0);
}
