/*
 * Starts and configures a 3D frame on the engine's scene. SceneBegin resets the SceneCommands
 * state along with the scene, so each frame starts with culling off, no lights or shadows recorded
 * and no 3D textures bound.
 */
#include "scene3d/commands/scene_frame_commands.h"

#include "graphics2d/renderer.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"

void SceneBegin(double nearZ, double farZ, double fov) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  SceneCommandState& state = SceneCommands();
  scene->ClearDepth();
  scene->Begin(static_cast<float>(nearZ), static_cast<float>(farZ), static_cast<float>(fov));
  state.spriteCullMode = 0;
  scene->SetCullMode(0);
  // The GL lights stay as they are; the scene only forgets them.
  scene->lightBits = 0;
  scene->shadowsOn = 0;
  state.texture1 = -1;
  state.texture2 = -1;
  SceneBindCommandTextures(*scene);
}

void SceneClearDepth() {
  if (Sorvanti3D* scene = CommandScene()) scene->ClearDepth();
}

void SceneSetDepthTest(int32_t on) {
  if (Sorvanti3D* scene = CommandScene()) scene->SetDepthTest(on != 0);
}

void SceneSetCulling(int32_t mode) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  // Any sign maps to -1, 0 or 1: -5 gives -1 and 7 gives 1; the value is kept so billboards can
  // restore it.
  const int32_t cull = mode == 0 ? 0 : (mode < 0 ? -1 : 1);
  SceneCommands().spriteCullMode = cull;
  scene->SetCullMode(cull);
}

// Stored only, with no scene needed; it takes effect at the next texture bind.
void SceneSetMipmapping(int32_t on) { SceneCommands().mipmapping = on; }

void SceneLeave3D() {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  scene->SetShadowPass(0);
  scene->renderer->Init2DState();
}
