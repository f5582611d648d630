/*
 * Gives every caller the one EngineState, built at the first call.
 */
#include "runtime/engine_state.h"

EngineState& Engine() {
  static EngineState state;
  return state;
}
