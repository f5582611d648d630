/*
 * Writes the frustum or orthographic projection into out, then multiplies it onto the current GL
 * matrix, so out keeps a copy.
 */
#include "scene3d/geometry/projection_matrices.h"

#include <GL/gl.h>

#include "graphics2d/view_orientation.h"
#include "scene3d/geometry/view_math.h"

void MakeFrustumMatrix(float left, float right, float bottom, float top, float nearZ, float farZ, float out[16]) {
  SceneFrustumMatrix(left, right, bottom, top, nearZ, farZ, out);
  // glMultMatrixf multiplies on the right of whichever matrix mode is current.
  glMultMatrixf(out);
}

void MakeOrthoMatrix(float left, float right, float bottom, float top, float nearZ, float farZ, float out[16]) {
  OrthoMatrix(left, right, bottom, top, nearZ, farZ, out);
  glMultMatrixf(out);
}
