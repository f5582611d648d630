/*
 * Holds the 3D commands' shared state, which can be reset, and finds the engine's scene.
 */
#include "scene3d/scene_command_state.h"

#include "runtime/engine_state.h"

SceneCommandState& SceneCommands() {
  static SceneCommandState state;
  return state;
}

void SceneCommandsInit() { SceneCommands() = SceneCommandState{}; }

Sorvanti3D* CommandScene() { return Engine().scene; }
