// The camera's and the projection's arithmetic without a GL context: the
// matrix tables, the widened field of view, LookAt and the frustum planes.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics2d/view_orientation.h"
#include "scene3d/geometry/matrix4.h"
#include "scene3d/geometry/view_math.h"

namespace {

void ExpectMatrix(const float* got, const float* want, float tolerance = 1e-6f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "element " << i;
}

TEST(ViewMath, FrustumMatrixTable) {
  float m[16];
  SceneFrustumMatrix(-2, 2, -1, 1, 1, 101, m);
  const float want[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.02f, -1, 0, 0, -2.02f, 0};
  ExpectMatrix(m, want);
  SceneFrustumMatrix(0, 4, 1, 3, 2, 4, m);
  const float shifted[16] = {1, 0, 0, 0, 0, 2, 0, 0, 1, 2, -3, -1, 0, 0, -8, 0};
  ExpectMatrix(m, shifted);
}

TEST(ViewMath, TangentPolynomialFollowsTheTangent) {
  for (float x : {0.0f, 0.1f, 0.5235988f, 0.7853982f}) {
    EXPECT_NEAR(SceneTangentPolynomial(x), std::tan(x), 1e-5f) << x;
  }
  EXPECT_FLOAT_EQ(SceneTangentPolynomial(-0.5f), -SceneTangentPolynomial(0.5f));
}

TEST(ViewMath, WidenedFieldOfView) {
  const float cap = static_cast<float>(std::tan(static_cast<double>(1.553343f)));
  EXPECT_EQ(SceneWidenedFovTangent(85), cap);
  EXPECT_EQ(SceneWidenedFovTangent(84), static_cast<float>(std::tan(static_cast<double>(89.0f * 0.017453292f))));
  EXPECT_EQ(SceneWidenedFovTangent(30), static_cast<float>(std::tan(static_cast<double>(35.0f * 0.017453292f))));
  EXPECT_EQ(SceneOrthoFovTangent(), cap);
  EXPECT_NEAR(cap, 57.29f, 0.01f);
}

struct LookAtCase {
  const char* name;
  float eye[3], target[3], up[3];
  float want[16];
};

TEST(ViewMath, LookAtTable) {
  const LookAtCase cases[] = {
      // Along -z from (0, 0, 5): a translation by -5.
      {"axis camera", {0, 0, 5}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1}},
      // From (5, 0, 0) looking at the origin: the world's x is the view's -z.
      {"turned camera", {5, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -5, 1}},
      // Up parallel to the view: S and U are zero, only the F row is left.
      {"up along the view", {0, 5, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, -5, 1}},
      // Eye on the target: F stays zero, so does everything it makes.
      {"eye on target", {1, 2, 3}, {1, 2, 3}, {0, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const LookAtCase& c : cases) {
    SCOPED_TRACE(c.name);
    float m[16];
    SceneLookAtMatrix(c.eye, c.target, c.up, m);
    ExpectMatrix(m, c.want);
  }
  // A rotated camera keeps an orthonormal basis and takes the eye to the origin.
  const float eye[3] = {3, 4, 5}, target[3] = {-1, 0, 2}, up[3] = {0.2f, 1, 0};
  float m[16], e[4], t[4];
  SceneLookAtMatrix(eye, target, up, m);
  MatTransform(m, eye[0], eye[1], eye[2], 1, e);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], 0.0f, 1e-5f);
  MatTransform(m, target[0], target[1], target[2], 1, t);
  const float distance = std::sqrt(16.0f + 16.0f + 9.0f);
  EXPECT_NEAR(t[0], 0.0f, 1e-5f);
  EXPECT_NEAR(t[1], 0.0f, 1e-5f);
  EXPECT_NEAR(t[2], -distance, 1e-5f);
  for (int r = 0; r < 3; ++r) {
    const float length = m[r] * m[r] + m[4 + r] * m[4 + r] + m[8 + r] * m[8 + r];
    EXPECT_NEAR(length, 1.0f, 1e-5f);
  }
}

TEST(ViewMath, FrustumPlanesOfACameraAtTheOrigin) {
  // A 90-degree frustum from near 1 to far 10, camera at the origin looking down -z.
  float projection[16], view[16];
  SceneFrustumMatrix(-1, 1, -1, 1, 1, 10, projection);
  MatIdentity(view);
  FrustumPlane planes[6];
  SceneFrustumPlanes(projection, view, planes);
  const float h = std::sqrt(0.5f);
  const FrustumPlane want[6] = {{-h, 0, -h, 0}, {h, 0, -h, 0}, {0, h, -h, 0},
                                {0, -h, -h, 0}, {0, 0, 1, 10}, {0, 0, -1, -1}};
  for (int p = 0; p < 6; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(planes[p].a, want[p].a, 1e-5f);
    EXPECT_NEAR(planes[p].b, want[p].b, 1e-5f);
    EXPECT_NEAR(planes[p].c, want[p].c, 1e-5f);
    EXPECT_NEAR(planes[p].d, want[p].d, 1e-4f);
  }
  struct Sphere {
    float x, y, z, r;
    bool inside;
  } spheres[] = {
      {0, 0, -5, 0.1f, true},     // in the middle
      {0, 0, 5, 1, false},        // behind the camera
      {0, 0, -12, 2.5f, true},    // beyond the far plane, reaching in
      {0, 0, -12, 1.5f, false},   // beyond it, not reaching
      {20, 0, -5, 1, false},      // far to the right
  };
  for (const Sphere& s : spheres) {
    EXPECT_EQ(SceneSphereInPlanes(planes, s.x, s.y, s.z, s.r), s.inside) << s.x << " " << s.z << " " << s.r;
  }
}

TEST(ViewMath, ASphereTouchingAPlaneFromOutsideIsInside) {
  // An orthographic box whose right plane is x = 1 exactly.
  float projection[16], view[16];
  OrthoMatrix(-1, 1, -1, 1, 1, 11, projection);
  MatIdentity(view);
  FrustumPlane planes[6];
  SceneFrustumPlanes(projection, view, planes);
  EXPECT_EQ(planes[kPlaneRight].a, -1.0f);
  EXPECT_EQ(planes[kPlaneRight].d, 1.0f);
  EXPECT_TRUE(SceneSphereInPlanes(planes, 3, 0, -5, 2));
  EXPECT_FALSE(SceneSphereInPlanes(planes, 3, 0, -5, 1.9f));
}

}  // namespace
