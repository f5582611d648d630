/*
 * Resets every part in turn, the runtime first; the drawing unit is destroyed and made anew before
 * the graphics tables.
 */
#include "graphics2d/state_reset.h"

#include "graphics2d/drawing_unit.h"
#include "runtime/state_reset.h"

void Gfx2DStateReset() {
  RuntimeStateReset();
  Gfx2DUnitDestroy();
  Gfx2DUnitInit();
  GlEntryPointsStateReset();
  GlWindowStateReset();
  RendererStateReset();
  ScreensStateReset();
  ScreenGrabStateReset();
  CommandStateReset();
  MoviePictureStateReset();
  TextureCacheStateReset();
  TexelMappingStateReset();
}
