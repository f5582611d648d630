/*
 * Converts points between object and window coordinates through a caller's model-view matrix,
 * projection matrix and viewport, in single precision and without touching GL state. GeomProject
 * carries a point through model-view then projection, divides by w and scales into the viewport.
 * GeomUnproject maps window coordinates back to the -1..1 cube and applies the inverse of the
 * combined matrix, which Invert finds by cofactors.
 */
#include "scene3d/geometry/geom_projection.h"

#include "scene3d/geometry/matrix4.h"

namespace {

// The inverse by cofactors; false when the determinant is 0.
bool Invert(const float m[16], float out[16]) {
  // inv collects the signed 3 x 3 minors of m transposed (the adjugate), in the same 16-entry
  // order as m.
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // The determinant expanded along m[0..3] with their cofactors; only an exact zero is refused, so
  // a nearly singular matrix yields very large entries.
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (det == 0.0f) return false;
  for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
  return true;
}

}  // namespace

bool GeomProject(float x, float y, float z, float* winX, float* winY, float* winZ, const int32_t viewport[4],
                 const float projection[16], const float modelView[16]) {
  float e[4], k[4];
  MatTransform(modelView, x, y, z, 1.0f, e);
  MatTransform(projection, e[0], e[1], e[2], e[3], k);
  // A clip w of exactly 0 cannot be divided by; the outputs are then left as they were.
  if (k[3] == 0.0f) return false;
  const float nx = k[0] / k[3], ny = k[1] / k[3], nz = k[2] / k[3];
  const float vx = static_cast<float>(viewport[0]), vy = static_cast<float>(viewport[1]);
  // Device -1..1 becomes pixels with y counted down from the top: vw 640, vx 0 and nx 0 give winX
  // 320; vh 480, vy 0 and ny 1 give winY 0. Depth -1..1 becomes 0..1.
  const float vw = static_cast<float>(viewport[2]), vh = static_cast<float>(viewport[3]);
  *winX = (nx + 1.0f) * vw / 2.0f + vx;
  *winY = vh - ((ny + 1.0f) * vh / 2.0f + vy);
  *winZ = (nz + 1.0f) / 2.0f;
  return true;
}

bool GeomUnproject(float winX, float winY, float winZ, float* x, float* y, float* z, const int32_t viewport[4],
                   const float projection[16], const float modelView[16]) {
  float a[16], inverse[16];
  MatMultiply(a, projection, modelView);
  // With a singular combination the result is just the window point in device coordinates.
  if (!Invert(a, inverse)) MatIdentity(inverse);
  const float vx = static_cast<float>(viewport[0]), vy = static_cast<float>(viewport[1]);
  const float vw = static_cast<float>(viewport[2]), vh = static_cast<float>(viewport[3]);
  float out[4];
  // winX and winY are measured from vx and vy upward: winX 320 with vx 0 and vw 640 gives 0; winZ
  // 0..1 gives -1..1.
  MatTransform(inverse, (winX - vx) / vw * 2.0f - 1.0f, (winY - vy) / vh * 2.0f - 1.0f, 2.0f * winZ - 1.0f, 1.0f,
               out);
  // A homogeneous w of 0 gives false with the outputs unchanged.
  if (out[3] == 0.0f) return false;
  *x = out[0] / out[3];
  *y = out[1] / out[3];
  *z = out[2] / out[3];
  return true;
}
