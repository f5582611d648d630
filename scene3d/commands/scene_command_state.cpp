/*
 * Holds the 3D commands' shared state in one function-local static, created on first use and put
 * back to defaults by SceneCommandsInit, and gives every command the engine's scene through
 * CommandScene after forgetting the texel mapping.
 */
#include "scene3d/commands/scene_command_state.h"

#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texel_mapping.h"
#include "runtime/engine_state.h"
#include "scene3d/scene.h"

SceneCommandState& SceneCommands() {
  static SceneCommandState state;
  return state;
}

void SceneCommandsInit() { SceneCommands() = SceneCommandState{}; }

Sorvanti3D* CommandScene() {
  // Any 3D command may move the GL matrices or the viewport.
  TexelMappingForget();
  return Engine().scene;
}

void SceneBindCommandTextures(Sorvanti3D& scene) {
  const SceneCommandState& state = SceneCommands();
  scene.renderer->BindSpriteTexture(state.texture1, state.texture2, static_cast<uint8_t>(state.mipmapping != 0),
                                    nullptr);
  scene.renderer->ApplyTextureFilter();
  // The uniforms name units 0 and 1, where BindSpriteTexture put texture1 and texture2; without a
  // current shader nothing is set.
  if (scene.currentShader >= 0) {
    scene.SetShaderUniformInt("TextureID1", 0, nullptr);
    scene.SetShaderUniformInt("TextureID2", 1, nullptr);
  }
}
