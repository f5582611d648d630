#include "devices/state_reset.h"

#include "graphics2d/state_reset.h"

void DevicesStateReset() {
  MouseStateReset();
  LineInputStateReset();
  Gfx2DStateReset();
}
