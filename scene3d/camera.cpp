// The camera: the view matrix from eye, target and up, and the view frustum
// of projection and view.
#include <GL/gl.h>

#include "scene3d/scene.h"
#include "scene3d/geometry/view_math.h"

// Builds the view matrix from eye, target and up into out through SceneLookAtMatrix, then loads it
// with glLoadMatrixf, replacing whatever matrix the current GL matrix mode holds.
void Sorvanti3D::LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                        float upY, float upZ, float out[16]) {
  const float e[3] = {eyeX, eyeY, eyeZ}, t[3] = {targetX, targetY, targetZ}, u[3] = {upX, upY, upZ};
  SceneLookAtMatrix(e, t, u, out);
  glLoadMatrixf(out);
}

void Sorvanti3D::SetCameraUp(float x, float y, float z) {
  up[0] = x;
  up[1] = y;
  up[2] = z;
}

void Sorvanti3D::SetCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ) {
  eye[0] = eyeX;
  eye[1] = eyeY;
  eye[2] = eyeZ;
  target[0] = targetX;
  target[1] = targetY;
  target[2] = targetZ;
  // The up vector comes from the last SetCameraUp, so it must be set before this call to affect
  // the view; ComputeFrustum runs last because the planes derive from projection and the new view.
  LookAt(eye[0], eye[1], eye[2], target[0], target[1], target[2], up[0], up[1], up[2], view);
  ResetStack();
  ComputeFrustum();
}

void Sorvanti3D::ComputeFrustum() { SceneFrustumPlanes(projection, view, planes); }

bool Sorvanti3D::SphereInFrustum(float x, float y, float z, float radius) const {
  return SceneSphereInPlanes(planes, x, y, z, radius);
}
