// The transform stack: 16 levels, each a translation, a scale, up to 16
// rotations and up to 16 user matrices, combined lazily into the level's
// model matrix. A vertex is scaled first, then rotated by the rotations in
// the order they were added, then translated, then transformed by the user
// matrices and finally by the parent level.
#include <GL/gl.h>

#include "scene3d/geometry/matrix4.h"
#include "scene3d/scene.h"

namespace {

// A level with no items, unit scale and no translation, combined from start.
void ClearItems(MatrixStackLevel& l) {
  l.matrixCount = 0;
  l.rotationCount = 0;
  l.scale[0] = l.scale[1] = l.scale[2] = 1.0f;
  l.translation[0] = l.translation[1] = l.translation[2] = 0.0f;
  l.combinedValid = 1;
}

}  // namespace

void Sorvanti3D::CombineLevel() {
  MatrixStackLevel& l = levels[level];
  if (l.combinedValid == 1) return;
  float* c = l.combined;
  for (int32_t i = 0; i < l.matrixCount; ++i) MatMultiply(c, c, l.matrices[i]);
  const float* t = l.translation;
  if (t[0] != 0.0f || t[1] != 0.0f || t[2] != 0.0f) MatTranslateRight(c, t[0], t[1], t[2]);
  for (int32_t i = l.rotationCount - 1; i >= 0; --i) {
    const float* r = l.rotations[i];
    MatRotateRight(c, r[0], r[1], r[2], r[3]);
  }
  const float* s = l.scale;
  if (s[0] != 1.0f || s[1] != 1.0f || s[2] != 1.0f) MatScaleRight(c, s[0], s[1], s[2]);
  l.combinedValid = 1;
}

void Sorvanti3D::ApplyModelMatrix() {
  CombineLevel();
  glMultMatrixf(levels[level].combined);
}

void Sorvanti3D::ResetStack() {
  level = 0;
  ClearItems(levels[0]);
  MatIdentity(levels[0].combined);
}

void Sorvanti3D::RestartLevel() {
  MatrixStackLevel& l = levels[level];
  if (level > 0) {
    MatCopy(l.combined, levels[level - 1].combined);
  } else {
    MatIdentity(l.combined);
  }
  l.combinedValid = 0;
  l.rotationCount = 0;
  l.matrixCount = 0;
}

void Sorvanti3D::PushLevel() {
  if (level >= kStackLevels - 1) return;
  CombineLevel();
  const float* parent = levels[level].combined;
  ++level;
  ClearItems(levels[level]);
  MatCopy(levels[level].combined, parent);
}

void Sorvanti3D::PopLevel() {
  if (level > 0) {
    --level;
  } else {
    ResetStack();
  }
}
