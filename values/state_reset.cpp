/*
 * Resets the failure handlers first and then the random generator.
 */
#include "values/state_reset.h"

void ValuesStateReset() {
  ValueHandlersReset();
  RandomStateReset();
}
