/*
 * Tests a frame's bounding sphere, moved into place by the model matrix, against the six frustum
 * planes.
 */
#include "scene3d/parts/part_culling_internal.h"

#include <algorithm>
#include <cmath>

#include "scene3d/geometry/matrix4.h"
#include "scene3d/geometry/view_math.h"

namespace {

// The greatest length among m's first three groups of four floats, the axes. For example, a matrix
// scaling y alone by 2 gives 2.
float LongestAxis(const float m[16]) {
  float longest = 0.0f;
  for (int c = 0; c < 3; ++c) {
    const float* axis = m + c * 4;
    longest = std::max(longest, std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]));
  }
  return longest;
}

}  // namespace

bool ScenePartOutsideFrustum(const FrustumPlane planes[6], const float m[16], const MeshFrame& frame) {
  float centre[4];
  MatTransform(m, frame.centre[0], frame.centre[1], frame.centre[2], 1.0f, centre);
  const float scale = MatUpperLeftIsIdentity(m) ? 1.0f : LongestAxis(m);
  return !SceneSphereInPlanes(planes, centre[0], centre[1], centre[2], frame.radius * scale);
}
