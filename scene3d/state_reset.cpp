/*
 * Resets the 2D state, then the 3D command state, colour cache, object building, collision, shader
 * and shade-table state.
 */
#include "scene3d/state_reset.h"

#include "graphics2d/renderer_records.h"
#include "graphics2d/state_reset.h"
#include "scene3d/geometry/collision.h"
#include "scene3d/mesh/object_building.h"
#include "scene3d/scene_colour.h"
#include "scene3d/commands/scene_command_state.h"
#include "scene3d/effects/shade_ramp.h"
#include "scene3d/effects/shader_support.h"

void Scene3DStateReset() {
  Gfx2DStateReset();
  SceneCommandsInit();
  SceneColour() = ColourCache{};
  SceneBuildReset();
  SceneCollisionReset();
  SceneShaderReset();
  SceneShadeTableReset();
}
