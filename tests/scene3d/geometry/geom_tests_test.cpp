// The geometric tests on their own: no scene, no GL.
#include "scene3d/geometry/geom_tests.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Tri {
  float p[9];
  const float* P0() const { return p; }
  const float* P1() const { return p + 3; }
  const float* P2() const { return p + 6; }
};

const float kOrigin[3] = {0, 0, 0};
const float kUnitX[3] = {1, 0, 0}, kUnitY[3] = {0, 1, 0}, kUnitZ[3] = {0, 0, 1};

TEST(GeomBox, SeparatingAxesOfTheUnitBox) {
  struct Case {
    const char* what;
    Tri tri;
    bool hit;
  };
  const Case cases[] = {
      {"in the plane x = 1 (touching)", {{1, -5, -5, 1, 5, -5, 1, 0, 5}}, true},
      {"in the plane x = 1.0001", {{1.0001f, -5, -5, 1.0001f, 5, -5, 1.0001f, 0, 5}}, false},
      {"only its normal separates", {{3.1f, 0, 0, 0, 3.1f, 0, 0, 0, 3.1f}}, false},
      {"its plane cuts a corner", {{2.9f, 0, 0, 0, 2.9f, 0, 0, 0, 2.9f}}, true},
      {"wholly inside", {{0.1f, 0.1f, 0.1f, 0.2f, 0.1f, 0.1f, 0.1f, 0.2f, 0.1f}}, true},
      {"beside, along y", {{-1, 2, 0, 1, 2, 0, 0, 3, 0}}, false},
      // In the plane z = 0, past the box's vertical edge at (1, 1): no face
      // axis and not the normal, only the cross of z with the long edge separates.
      {"past an edge of the box", {{3, 0, 0, 0, 3, 0, 3, 3, 0}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GeomBoxHitsTriangle(kOrigin, kUnitX, kUnitY, kUnitZ, c.tri.P0(), c.tri.P1(), c.tri.P2()), c.hit)
        << c.what;
  }
}

TEST(GeomBox, AxesNeedNotBeUnitOrOrthogonal) {
  // A box stretched to half-length 3 along x reaches the plane x = 2.5.
  const float longX[3] = {3, 0, 0};
  const Tri tri{{2.5f, -1, -1, 2.5f, 1, -1, 2.5f, 0, 1}};
  EXPECT_TRUE(GeomBoxHitsTriangle(kOrigin, longX, kUnitY, kUnitZ, tri.P0(), tri.P1(), tri.P2()));
  EXPECT_FALSE(GeomBoxHitsTriangle(kOrigin, kUnitX, kUnitY, kUnitZ, tri.P0(), tri.P1(), tri.P2()));
  // A zero axis (a flat box) never separates by itself.
  const float none[3] = {0, 0, 0};
  const Tri crossing{{0, -1, -1, 0, 1, -1, 0, 0, 1}};
  EXPECT_TRUE(GeomBoxHitsTriangle(kOrigin, kUnitX, kUnitY, none, crossing.P0(), crossing.P1(), crossing.P2()));
}

TEST(GeomSphere, AgainstATriangle) {
  const float tri[9] = {0, 0, 0, 2, 0, 0, 1, 2, 0};
  const float belowEdge[3] = {1, -0.5f, 0};
  // The dropped centre lies outside; the first edge's closest point (1, 0, 0)
  // is 0.5 away, and only a strictly smaller distance counts.
  EXPECT_TRUE(GeomSphereHitsPolygon(tri, belowEdge, 3, 0.6f));
  EXPECT_FALSE(GeomSphereHitsPolygon(tri, belowEdge, 3, 0.5f));
  const float above[3] = {1, 0.5f, 0.3f};
  EXPECT_TRUE(GeomSphereHitsPolygon(tri, above, 3, 0.31f));
  EXPECT_FALSE(GeomSphereHitsPolygon(tri, above, 3, 0.3f));  // the plane is exactly R away
  const float pastCorner[3] = {3, 0, 0};
  EXPECT_FALSE(GeomSphereHitsPolygon(tri, pastCorner, 3, 0.9f));
  EXPECT_TRUE(GeomSphereHitsPolygon(tri, pastCorner, 3, 1.1f));  // the corner (2, 0, 0)
  EXPECT_FALSE(GeomSphereHitsPolygon(tri, above, 2, 10.0f));     // no plane without three corners
}

TEST(GeomSphere, PointInPolygonByAngleSum) {
  const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  struct Case {
    float p[3];
    bool inside;
  };
  const Case cases[] = {
      {{0.25f, 0.25f, 0}, true},
      {{0.5f, 0, 0}, true},   // on an edge
      {{0, 0, 0}, false},     // a corner: its two angles are skipped, the sum is pi / 2
      {{1, 1, 0}, false},
      {{0.5f, 0.5f, 0}, true},  // on the long edge
      {{0.25f, 0.25f, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(GeomPointInPolygon(c.p, tri, 3), c.inside) << c.p[0] << "," << c.p[1];
  EXPECT_FALSE(GeomPointInPolygon(cases[0].p, tri, 0));
}

TEST(GeomSphere, EdgesAndClassification) {
  const float square[12] = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};
  const float nearCorner[3] = {-0.3f, -0.3f, 0};
  EXPECT_TRUE(GeomEdgeHitsSphere(nearCorner, square, 4, 0.5f));   // 0.42 from the corner
  EXPECT_FALSE(GeomEdgeHitsSphere(nearCorner, square, 4, 0.4f));
  const float nearLast[3] = {-0.2f, 1, 0};  // beside the closing edge (0, 2) -> (0, 0)
  EXPECT_TRUE(GeomEdgeHitsSphere(nearLast, square, 4, 0.25f));

  float distance = 0;
  const float onPlane[3] = {0, 0, 0};
  const float at[3] = {0, 0, 2};
  EXPECT_EQ(GeomClassifySphere(at, kUnitZ, onPlane, 2.0f, &distance), 0);  // exactly R
  EXPECT_FLOAT_EQ(distance, 2.0f);
  EXPECT_EQ(GeomClassifySphere(at, kUnitZ, onPlane, 2.5f, &distance), 1);
  EXPECT_EQ(GeomClassifySphere(at, kUnitZ, onPlane, 1.0f, &distance), 2);
  const float behind[3] = {0, 0, -3};
  EXPECT_EQ(GeomClassifySphere(behind, kUnitZ, onPlane, 1.0f, &distance), 0);
  EXPECT_FLOAT_EQ(distance, -3.0f);
}

TEST(GeomLine, PlanePointAndPolygon) {
  float out[3];
  const float p0[3] = {0.25f, 0.25f, 3}, p1[3] = {0.25f, 0.25f, -1};
  GeomLinePlanePoint(out, kUnitZ, p0, p1, -1.0f);  // the plane z = 1
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[2], 1.0f);
  const float q0[3] = {0, 0, 3}, q1[3] = {5, 0, 3};
  GeomLinePlanePoint(out, kUnitZ, q0, q1, -1.0f);  // parallel: the start
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[2], 3.0f);

  const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  EXPECT_TRUE(GeomLineHitsPolygon(tri, p0, p1, 3));
  const float short1[3] = {0.25f, 0.25f, 0};  // ends on the plane: both ends count as one side
  EXPECT_FALSE(GeomLineHitsPolygon(tri, p0, short1, 3));
  const float wide0[3] = {2, 2, 1}, wide1[3] = {2, 2, -1};
  EXPECT_FALSE(GeomLineHitsPolygon(tri, wide0, wide1, 3));
}

TEST(GeomRay, LineParameterOfTheCrossing) {
  const float p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0}, p2[3] = {0, 1, 0};
  struct Case {
    float o[3], q[3];
    float t;
  };
  const Case cases[] = {
      {{0.2f, 0.2f, 5}, {0.2f, 0.2f, 4}, 5.0f},
      {{0.2f, 0.2f, -5}, {0.2f, 0.2f, -6}, -5.0f},  // behind the origin
      {{0.2f, 0.2f, 5}, {0.2f, 0.2f, 3}, 2.5f},     // q - o of length 2
      {{0.5f, 0.5f, 5}, {0.5f, 0.5f, 4}, 5.0f},     // on the edge
      {{0.6f, 0.6f, 5}, {0.6f, 0.6f, 4}, 0.0f},
      {{0, 0, 5}, {0, 0, 4}, 5.0f},                 // a corner
      {{0.2f, 0.2f, 5}, {1.2f, 0.2f, 5}, 0.0f},     // parallel to the plane
      {{0.2f, 0.2f, 0}, {0.2f, 0.2f, 1}, 0.0f},     // starts on the triangle
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GeomRayHitsTriangle(p0, p1, p2, c.o, c.q), c.t) << c.o[0];
  const float flat[3] = {2, 0, 0};  // no area
  EXPECT_EQ(GeomRayHitsTriangle(p0, p1, flat, cases[0].o, cases[0].q), 0.0f);
}

TEST(GeomCone, CornersEdgesAndFace) {
  const float down[3] = {0, 0, -1};
  const float cos10 = std::cos(10.0f * 0.017453292f);
  const float cos60 = std::cos(60.0f * 0.017453292f);
  const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float* p0 = tri;
  const float* p1 = tri + 3;
  const float* p2 = tri + 6;
  // A corner inside a wide cone.
  const float overCorner[3] = {1, 0, 1};
  EXPECT_TRUE(GeomConeHitsTriangle(down, overCorner, cos10, p0, p1, p2));
  // A narrow cone straight down onto the middle of the face: no corner and
  // no edge inside, the face decides.
  const float overMiddle[3] = {0.3f, 0.3f, 1};
  EXPECT_TRUE(GeomConeHitsTriangle(down, overMiddle, cos10, p0, p1, p2));
  // Beside the triangle, narrow: nothing; wide enough to take the corner
  // (1, 0, 0) at 45 degrees.
  const float beside[3] = {2, 0, 1};
  EXPECT_FALSE(GeomConeHitsTriangle(down, beside, cos10, p0, p1, p2));
  EXPECT_TRUE(GeomConeHitsTriangle(down, beside, cos60, p0, p1, p2));
  // Across the middle of the long edge only: the edge crosses the cone.
  const float overEdge[3] = {0.55f, 0.55f, 0.3f};
  const float cos20 = std::cos(20.0f * 0.017453292f);
  EXPECT_TRUE(GeomConeHitsTriangle(down, overEdge, cos20, p0, p1, p2));
  // Pointing away from the triangle: nothing in front of the apex.
  const float up[3] = {0, 0, 1};
  EXPECT_FALSE(GeomConeHitsTriangle(up, overMiddle, cos60, p0, p1, p2));
}

TEST(GeomCone, AgreesWithSamplingTheTriangle) {
  // The cone test against a brute-force look at points of the triangle, for
  // apexes on a grid above it (cases near the cone's surface are left out).
  const float tri[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
  const float axis[3] = {0, 0, -1};
  const float cosine = std::cos(25.0f * 0.017453292f);
  int compared = 0;
  for (int ix = -4; ix <= 8; ++ix) {
    for (int iy = -4; iy <= 8; ++iy) {
      const float apex[3] = {ix * 0.35f, iy * 0.35f, 0.8f};
      float best = -2.0f;  // the largest cosine of a triangle point seen from the apex
      for (int a = 0; a <= 100; ++a) {
        for (int b = 0; a + b <= 100; ++b) {
          const float x = 2.0f * a / 100, y = 2.0f * b / 100;
          const float dx = x - apex[0], dy = y - apex[1], dz = -apex[2];
          const float c = -dz / std::sqrt(dx * dx + dy * dy + dz * dz);
          if (c > best) best = c;
        }
      }
      if (std::fabs(best - cosine) < 0.01f) continue;
      ++compared;
      EXPECT_EQ(GeomConeHitsTriangle(axis, apex, cosine, tri, tri + 3, tri + 6), best > cosine)
          << "apex " << apex[0] << ", " << apex[1];
    }
  }
  EXPECT_GT(compared, 100);
}

TEST(GeomSphere, AgainstAnAxisAlignedBox) {
  struct Case {
    float p[3];
    float r2;
    bool hit;
  };
  const Case cases[] = {
      {{2, 0, 0}, 1.0f, true},          // touching
      {{2.01f, 0, 0}, 1.0f, false},
      {{-1.5f, -1.5f, 0}, 0.5f, true},  // beside a corner edge: 0.25 + 0.25
      {{-1.5f, -1.5f, 0}, 0.49f, false},
      {{0, 0, 0}, 0.0f, true},          // inside
  };
  for (const Case& c : cases) EXPECT_EQ(GeomSphereHitsBox(c.p, c.r2, 1, 1, 1), c.hit) << c.p[0];
}

}  // namespace
