/*
 * Forwards lighting, fog and texture commands to the engine's scene. Texture choices are stored in
 * SceneCommands and bound at once, and later object draws bind them again. The shade ramp is
 * converted from 0..1 values to byte steps before the scene gets it.
 */
#include "scene3d/commands/scene_light_commands.h"

#include <vector>

#include "runtime/engine_state.h"
#include "scene3d/commands/command_arguments.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"
#include "values/text/number_text.h"

void SceneSetFog(double colour, double exponential, double a, double b) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  // The colour passes through SceneColourArgument and back to int32, so -1 arrives as -1 again:
  // 0xFFFFFFFF read as signed.
  scene->SetFog(static_cast<int32_t>(SceneColourArgument(colour)), NumberToInt32(exponential),
                static_cast<float>(a), static_cast<float>(b));
}

void SceneSetLight(int32_t id, int32_t colour, double px, double py, double pz, double dx, double dy, double dz,
                   double cutoff) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  scene->SetLight(id, static_cast<uint32_t>(colour), static_cast<float>(px), static_cast<float>(py),
                  static_cast<float>(pz), static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz),
                  static_cast<float>(cutoff), Engine().debugSwitch);
}

void SceneSetLightAtCamera(int32_t id, int32_t colour) {
  if (Sorvanti3D* scene = CommandScene()) scene->SetLightAtCamera(id, static_cast<uint32_t>(colour));
}

void SceneSetTextures(int32_t texture1, int32_t texture2) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  SceneCommandState& state = SceneCommands();
  state.texture1 = texture1;
  state.texture2 = texture2;
  SceneBindCommandTextures(*scene);
}

void SceneSetTextureOffset(double u, double v) {
  if (Sorvanti3D* scene = CommandScene()) scene->SetTextureOffset(static_cast<float>(u), static_cast<float>(v));
}

void SceneSetSphereMapping(int32_t on) {
  // Any non-zero value is stored as 1.
  if (Sorvanti3D* scene = CommandScene()) scene->sphereMapping = on != 0 ? 1 : 0;
}

void SceneSetShadeRamp(DynArray<double>& values) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  // An unallocated array counts as empty, and a negative size gives an empty vector.
  const int32_t n = values.data ? values.size1 : 0;
  std::vector<uint8_t> steps(static_cast<size_t>(n > 0 ? n : 0));
  // Truncated toward zero and kept in 8 bits.
  for (int32_t i = 0; i < n; ++i) steps[i] = static_cast<uint8_t>(NumberToInt32(values.data[i] * 255.0) & 0xFF);
  scene->SetShadeTable(steps.data(), n);
}
