/*
 * Each command forwards one step of building an object to the engine's scene, narrowing doubles to
 * float, and returns without effect when CommandScene gives null.
 */
#include "scene3d/commands/scene_build_commands.h"

#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"

void SceneBeginObject(int32_t id) {
  if (Sorvanti3D* scene = CommandScene()) scene->BeginObject(id, 1);
}

void SceneSetBuildFrame(int32_t frame) {
  if (Sorvanti3D* scene = CommandScene()) scene->SetBuildFrame(frame);
}

void SceneSetVertexNormal(double x, double y, double z) {
  if (Sorvanti3D* scene = CommandScene())
    scene->SetVertexNormal(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void SceneAddVertex(double x, double y, double z, double u, double v, int32_t colour) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  // The int32 colour is reinterpreted as a 32-bit word, so -1 arrives as 0xFFFFFFFF, the list
  // marker.
  scene->AddVertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(u),
                   static_cast<float>(v), static_cast<uint32_t>(colour));
}

void SceneNewStrip() {
  if (Sorvanti3D* scene = CommandScene()) scene->AddMarker(1);
}

void SceneEndObject() {
  if (Sorvanti3D* scene = CommandScene()) scene->EndObject();
}

void SceneSetNormalMode(int32_t mode) {
  // C++ % keeps the dividend's sign: 4 gives 1, 5 gives 2 and -4 gives -1.
  if (Sorvanti3D* scene = CommandScene()) scene->normalMode = mode % 3;
}
