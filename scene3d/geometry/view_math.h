// The arithmetic of the camera and the projection, without GL calls: the
// tangent polynomial, the frustum and look-at matrices, the frustum planes
// and the test of a sphere against them.
#pragma once
#include "scene3d/scene.h"

// The odd polynomial that stands for the tangent in the projection.
float SceneTangentPolynomial(float x);
// The tangent of the field of view widened by 5 degrees, capped just below
// 90 degrees; part drawing reads it.
float SceneWidenedFovTangent(float fov);
// The tangent stored for an orthographic frame.
float SceneOrthoFovTangent();
// The published glFrustum matrix.
void SceneFrustumMatrix(float l, float r, float b, float t, float n, float f, float out[16]);
// The published gluLookAt matrix: rows S, U, F times the translation by -eye.
void SceneLookAtMatrix(const float eye[3], const float target[3], const float up[3], float out[16]);
// The six planes (right, left, bottom, top, far, near) of projection * view,
// each scaled to a unit normal.
void SceneFrustumPlanes(const float projection[16], const float view[16], FrustumPlane planes[6]);
// False as soon as one plane has the centre further than radius outside.
inline bool SceneSphereInPlanes(const FrustumPlane planes[6], float x, float y, float z, float radius) {
  for (int p = 0; p < 6; ++p) {
    const FrustumPlane& q = planes[p];
    if (q.a * x + q.b * y + q.c * z + q.d < -radius) return false;
  }
  return true;
}
