/*
 * Forwards shader loading and selection to the engine's scene, which reports load failures through
 * SceneReportShaderError.
 */
#include "scene3d/commands/scene_shader_commands.h"

#include "runtime/system/debug_output.h"
#include "runtime/engine_state.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"

bool SceneLoadShader(int32_t slot, const DynString& vertex, const DynString& fragment) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return false;
  // The slot is reinterpreted as unsigned, so -1 arrives as 4294967295.
  return scene->LoadShader(static_cast<uint32_t>(slot), vertex, fragment, &SceneReportShaderError);
}

void SceneUseShader(int32_t slot) {
  if (Sorvanti3D* scene = CommandScene()) scene->UseShader(slot);
}

void SceneReportShaderError(const char* text) {
  if (Engine().debugSwitch == 0) return;
  DynString line(text);
  // Each report ends with its own line break.
  StrAppendCStr(line, "\n");
  DebugWrite(line);
}
