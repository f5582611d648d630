/*
 * Forwards the drawing commands to the engine's scene and its renderer. Object draws first bind
 * the two textures from SceneCommands, and billboards switch culling for their own draw and then
 * restore the mode SceneCommands keeps. Lines take a double colour converted by
 * SceneColourArgument, dots an int32 reinterpreted as a word; both hold their size to 1..512.
 */
#include "scene3d/commands/scene_draw_commands.h"

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "scene3d/commands/command_arguments.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"

namespace {

// Binds only; unlike SceneBindCommandTextures it neither applies the renderer's filter nor sets a
// shader's unit uniforms.
void BindObjectTextures(const Sorvanti3D& scene) {
  const SceneCommandState& state = SceneCommands();
  scene.renderer->BindSpriteTexture(state.texture1, state.texture2, static_cast<uint8_t>(state.mipmapping != 0),
                                    nullptr);
}

}  // namespace

void SceneDrawObject(int32_t id, int32_t from, int32_t to, double position, int32_t loop) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  BindObjectTextures(*scene);
  scene->DrawObject(id, from, to, static_cast<float>(position), loop != 0);
}

void SceneDrawObjectFrame(int32_t id, int32_t frame) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  BindObjectTextures(*scene);
  // A single frame is drawn with from and to both equal to it, at position 0 and without looping.
  scene->DrawObject(id, frame, frame, 0.0f, false);
}

void SceneDrawSprite(int32_t sprite, double x, double y, double z, double scale) {
  Sorvanti3D* scene = CommandScene();
  if (!scene || sprite < 0) return;
  // Billboards face the camera with counter-clockwise corners.
  scene->SetCullMode(-1);
  scene->renderer->DrawSpriteBillboard(sprite, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                                       static_cast<float>(scale));
  // Restores the mode SceneSetCulling or SceneBegin recorded, not whatever the scene held before
  // this call.
  scene->SetCullMode(SceneCommands().spriteCullMode);
}

void SceneDrawText(const DynString& text, double x, double y, double z, double size, int32_t proportional) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  scene->renderer->DrawText3D(Engine().currentFont, text, static_cast<float>(x), static_cast<float>(y),
                              static_cast<float>(z), static_cast<float>(size), proportional != 0, scene->view,
                              scene->projection);
}

void SceneDrawLine(double x1, double y1, double z1, double x2, double y2, double z2, double colour, double width) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  const float a[3] = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1)};
  const float b[3] = {static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(z2)};
  // Examples: colour -1 becomes 0xFFFFFFFF and NaN 0; width 0.5 becomes 1 and 1000 becomes 512.
  scene->DrawLine(a, b, SceneColourArgument(colour), SceneSizeArgument(width));
}

void SceneDrawDot(double x, double y, double z, double size, int32_t colour) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  const float p[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  scene->DrawDot(p, static_cast<uint32_t>(colour), SceneSizeArgument(size));
}

void SceneDrawAxes(double x, double y, double z) {
  if (Sorvanti3D* scene = CommandScene())
    scene->DrawAxes(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
