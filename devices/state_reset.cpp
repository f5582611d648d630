/*
 * Resets 2D graphics first, then mouse, line input, music and video screen state.
 */
#include "devices/state_reset.h"

#include "graphics2d/state_reset.h"

void DevicesStateReset() {
  Gfx2DStateReset();
  MouseStateReset();
  LineInputStateReset();
  MusicStateReset();
  VideoScreenStateReset();
}
