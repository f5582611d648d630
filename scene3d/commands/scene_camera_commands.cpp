/*
 * Forwards the camera commands to the engine's scene and converts points between world and screen
 * with the scene's projection and view matrices and the renderer's viewport. SetCamera rebuilds
 * the view and frustum inside the scene, so projections made after it use the new camera. When
 * there is no scene or the geometry call fails, the output references keep what the caller had in
 * them.
 */
#include "scene3d/commands/scene_camera_commands.h"

#include "graphics2d/renderer.h"
#include "scene3d/geometry/geom_projection.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"

void SceneSetCamera(double eyeX, double eyeY, double eyeZ, double targetX, double targetY, double targetZ) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  scene->SetCamera(static_cast<float>(eyeX), static_cast<float>(eyeY), static_cast<float>(eyeZ),
                   static_cast<float>(targetX), static_cast<float>(targetY), static_cast<float>(targetZ));
}

void SceneSetCameraUp(double x, double y, double z) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  scene->SetCameraUp(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void SceneProjectToScreen(double x, double y, double z, double& screenX, double& screenY, double& depth) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  float sx = 0, sy = 0, sz = 0;
  if (!GeomProject(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), &sx, &sy, &sz,
                   scene->renderer->GetViewport(), scene->projection, scene->view)) {
    return;
  }
  screenX = sx;
  screenY = sy;
  depth = sz;
}

void SceneScreenToWorld(double screenX, double screenY, double depth, double& x, double& y, double& z) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  // The window's rows count from the bottom.
  const double fromBottom = (scene->renderer->windowHeight - 1) - screenY;
  float wx = 0, wy = 0, wz = 0;
  if (!GeomUnproject(static_cast<float>(screenX), static_cast<float>(fromBottom), static_cast<float>(depth), &wx,
                     &wy, &wz, scene->renderer->GetViewport(), scene->projection, scene->view)) {
    return;
  }
  x = wx;
  y = wy;
  z = wz;
}
