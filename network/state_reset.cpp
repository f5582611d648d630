/*
 * Resets the runtime beneath, then each network table's part.
 */
#include "network/state_reset.h"

#include "runtime/state_reset.h"

void NetworkStateReset() {
  RuntimeStateReset();
  SockSlotsStateReset();
  SockErrorStateReset();
  SockFamilyStateReset();
}
