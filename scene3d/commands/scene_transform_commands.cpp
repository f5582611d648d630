/*
 * Edits the current level of the scene's transform stack. Translation and scale replace the
 * level's values after RestartLevel, while rotations and matrices append to per-level lists of
 * kLevelItems entries. The model getter combines the level before copying it out as 16 numbers;
 * the view getter copies the camera's view.
 */
#include "scene3d/commands/scene_transform_commands.h"

#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"

namespace {

// Only a one-dimensional array of exactly 16 allocated elements is taken; anything else makes
// SceneMultMatrix do nothing.
bool SixteenNumbers(const DynArray<double>& a) { return a.dims == 1 && a.size1 == 16 && a.data != nullptr; }

void WriteMatrix(DynArray<double>& array, const float m[16]) {
  // An array already 1-D with 16 elements is reused without being dimensioned again.
  if (!(array.dims == 1 && array.size1 == 16)) ArrayDimNum(array, 16);
  if (!array.data) ArrayFailBounds(array, 0, 0, 0, 0);
  for (int i = 0; i < 16; ++i) array.data[i] = m[i];
}

void SetVector(float v[3], double x, double y, double z) {
  v[0] = static_cast<float>(x);
  v[1] = static_cast<float>(y);
  v[2] = static_cast<float>(z);
}

}  // namespace

void SceneSetTranslation(double x, double y, double z) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  scene->RestartLevel();
  SetVector(scene->levels[scene->level].translation, x, y, z);
}

void SceneSetScale(double x, double y, double z) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  scene->RestartLevel();
  SetVector(scene->levels[scene->level].scale, x, y, z);
}

void SceneRotate(double angle, double x, double y, double z) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  MatrixStackLevel& l = scene->levels[scene->level];
  // Cleared before the capacity check, so even a dropped rotation marks the combined matrix stale.
  l.combinedValid = 0;
  if (l.rotationCount >= kLevelItems) return;
  // Stored as the angle followed by the axis.
  float* r = l.rotations[l.rotationCount++];
  r[0] = static_cast<float>(angle);
  SetVector(r + 1, x, y, z);
}

void SceneMultMatrix(const DynArray<double>& matrix) {
  Sorvanti3D* scene = CommandScene();
  if (!scene || !SixteenNumbers(matrix)) return;
  MatrixStackLevel& l = scene->levels[scene->level];
  l.combinedValid = 0;
  if (l.matrixCount >= kLevelItems) return;
  float* m = l.matrices[l.matrixCount++];
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(matrix.data[i]);
}

void ScenePushMatrix() {
  if (Sorvanti3D* scene = CommandScene()) scene->PushLevel();
}

void ScenePopMatrix() {
  if (Sorvanti3D* scene = CommandScene()) scene->PopLevel();
}

void SceneGetModelMatrix(DynArray<double>& matrix) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  // Combined first, since the stored combined matrix may be stale after rotations or matrices were
  // added.
  scene->CombineLevel();
  WriteMatrix(matrix, scene->levels[scene->level].combined);
}

void SceneGetViewMatrix(DynArray<double>& matrix) {
  Sorvanti3D* scene = CommandScene();
  if (!scene) return;
  WriteMatrix(matrix, scene->view);
}
