// The edge and silhouette tables of stencil shadow volumes, without GL.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/scene3d/pure_scene_fixture.h"
#include "scene3d/scene.h"
#include "tests/support/test_files.h"
#include "tests/scene3d/triangle_objects.h"

namespace {

using ShadowEdges = PureSceneTest;

MeshObjectX& Part(Sorvanti3D& scene, const std::vector<TriangleCorners>& triangles) {
  MeshObjectX& part = PutTrianglePart(scene, 1, triangles);
  Sorvanti3D::BuildShadowEdges(part);
  return part;
}

std::vector<int32_t> Neighbours(const MeshObjectX& part) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < part.edges.count; ++i) out.push_back(part.edges[i].neighbour);
  return out;
}

// The cube [-1, 1]^3 as twelve triangles, each with its own corners, turning
// counter-clockwise seen from outside (or clockwise when reversed).
std::vector<TriangleCorners> Cube(bool reversed) {
  const float c[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  const int quads[6][4] = {{4, 5, 6, 7}, {1, 0, 3, 2}, {5, 1, 2, 6}, {0, 4, 7, 3}, {7, 6, 2, 3}, {0, 1, 5, 4}};
  std::vector<TriangleCorners> out;
  for (const auto& q : quads) {
    const int t[2][3] = {{q[0], q[1], q[2]}, {q[0], q[2], q[3]}};
    for (const auto& k : t) {
      TriangleCorners corners;
      for (int i = 0; i < 3; ++i) {
        const int v = k[reversed ? 2 - i : i];
        for (int a = 0; a < 3; ++a) corners.p[3 * i + a] = c[v][a];
      }
      out.push_back(corners);
    }
  }
  return out;
}

TEST_F(ShadowEdges, TwoTrianglesShareOneEdge) {
  // (0,0)-(1,0)-(0,1) and (1,0)-(1,1)-(0,1): the edge (1,0)-(0,1) is shared.
  MeshObjectX& part = Part(*scene, {{{0, 0, 0, 1, 0, 0, 0, 1, 0}}, {{1, 0, 0, 1, 1, 0, 0, 1, 0}}});
  EXPECT_EQ(Neighbours(part), (std::vector<int32_t>{-1, 1, -1, -1, -1, 0}));
  // Built once: a second call changes nothing.
  part.edges[0].neighbour = 7;
  Sorvanti3D::BuildShadowEdges(part);
  EXPECT_EQ(part.edges[0].neighbour, 7);
}

TEST_F(ShadowEdges, CornersWithin1e5OnEveryAxisAreOne) {
  // The second triangle's copies of the shared corners are 5e-6 off on
  // every axis: still one edge. At 2e-5 they are separate.
  MeshObjectX& near = Part(*scene, {{{0, 0, 0, 1, 0, 0, 0, 1, 0}},
                                    {{1.000005f, 0.000005f, 0.000005f, 1, 1, 0, -0.000005f, 1.000005f, 0}}});
  EXPECT_EQ(near.edges[1].neighbour, 1);
  EXPECT_EQ(near.edges[5].neighbour, 0);
  scene->objects[1] = SceneObject();
  MeshObjectX& apart = Part(*scene, {{{0, 0, 0, 1, 0, 0, 0, 1, 0}}, {{1.00002f, 0, 0, 1, 1, 0, 0, 1, 0}}});
  EXPECT_EQ(apart.edges[1].neighbour, -1);
  EXPECT_EQ(apart.edges[5].neighbour, -1);
}

// The neighbours by the rule itself: every corner compared with all earlier
// ones, every edge with the edges of all later triangles.
std::vector<int32_t> AllPairsNeighbours(const GrowArray<MeshVertex>& c) {
  const int32_t n = c.count / 3 * 3;
  std::vector<int32_t> id(n), out(n, -1);
  for (int32_t i = 0; i < n; ++i) {
    id[i] = i;
    for (int32_t j = 0; j < i; ++j) {
      if (std::fabs(c[j].x - c[i].x) < 1e-5f && std::fabs(c[j].y - c[i].y) < 1e-5f &&
          std::fabs(c[j].z - c[i].z) < 1e-5f) {
        id[i] = j;
        break;
      }
    }
  }
  auto from = [&](int32_t t, int32_t e) { return id[3 * t + e]; };
  auto to = [&](int32_t t, int32_t e) { return id[3 * t + (e + 1) % 3]; };
  for (int32_t a = 0; a < n / 3; ++a) {
    for (int32_t e = 0; e < 3; ++e) {
      if (out[3 * a + e] != -1) continue;
      for (int32_t b = a + 1; b < n / 3; ++b) {
        for (int32_t f = 0; f < 3; ++f) {
          const bool same = (from(a, e) == from(b, f) && to(a, e) == to(b, f)) ||
                            (from(a, e) == to(b, f) && to(a, e) == from(b, f));
          if (!same) continue;
          out[3 * a + e] = b;
          out[3 * b + f] = a;
        }
      }
    }
  }
  return out;
}

// A text object file of one polygon whose corners alternate between two
// points 1.5e-5 apart along x: not one corner, yet in neighbouring cells of
// the search grid. Its fan gives corners - 2 triangles.
std::string NearPointsFile(int32_t corners) {
  std::string text = "XDOA 1.0 0 1 0 0 0 " + std::to_string(corners);
  for (int32_t k = 0; k < corners; ++k) text += k % 2 ? " 1 0" : " 0 0";
  return text + " 1 2 0 0 0 1.5e-5 0 0\n";
}

TEST_F(ShadowEdges, TheSearchGivesTheResultOfComparingEveryCornerWithEveryEarlierOne) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // A grid whose shared corners are each moved by up to 6e-6 on every axis,
  // so that copies of one corner fall into different cells.
  std::vector<TriangleCorners> jittered = GridTriangles(10);
  uint32_t seed = 12345;
  for (TriangleCorners& t : jittered) {
    for (float& p : t.p) {
      seed = seed * 1664525u + 1013904223u;
      p += (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 1.2e-5f;
    }
  }
  // Repeated exact positions beside near ones, signed zeros, and corners
  // that can match nothing (infinite, NaN) or only exactly (huge values).
  std::vector<TriangleCorners> odd;
  for (int i = 0; i < 40; ++i) {
    const float d = (i % 4) * 0.7e-5f;
    odd.push_back({{0, 0, 0, d, 0, -0.0f, 1, 1, 0}});
    odd.push_back({{-0.0f, 0, 0, 1, 1, 0, d, 0, 0}});
    odd.push_back({{inf, 0, 0, nan, 1, 0, 1, 1, 0}});
    odd.push_back({{3e12f, 1, 0, 3e12f, 1, 0, 1e12f * (i % 3), 1, 0}});
  }
  struct Case {
    const char* name;
    std::vector<TriangleCorners> triangles;
  } cases[] = {{"cube", Cube(false)}, {"grid", GridTriangles(12)}, {"jittered grid", jittered}, {"odd corners", odd}};
  for (const Case& c : cases) {
    scene->objects[1] = SceneObject();
    MeshObjectX& part = Part(*scene, c.triangles);
    EXPECT_EQ(Neighbours(part), AllPairsNeighbours(part.frames[0].triangles)) << c.name;
  }

  // The same shape as the hostile object file, read by the text reader.
  const std::string file = TestTempDir() + "/near-points.txt";
  WriteFileBytes(file, NearPointsFile(1500));
  MeshObjectX near;
  ASSERT_TRUE(near.LoadXdo(DynString(file.c_str())));
  near.Triangulate();
  ASSERT_EQ(near.frames[0].triangles.count, 3 * 1498);
  Sorvanti3D::BuildShadowEdges(near);
  EXPECT_EQ(Neighbours(near), AllPairsNeighbours(near.frames[0].triangles));
}

TEST_F(ShadowEdges, ThreeTrianglesOnOneEdgeKeepTheLastMatch) {
  MeshObjectX& part = Part(*scene, {{{0, 0, 0, 1, 0, 0, 0, 1, 0}},
                                    {{1, 0, 0, 0, 0, 0, 0, 0, 1}},
                                    {{0, 0, 0, 1, 0, 0, 0, -1, 0}}});
  EXPECT_EQ(part.edges[0].neighbour, 2);  // the last of the later triangles
  EXPECT_EQ(part.edges[3].neighbour, 0);
  EXPECT_EQ(part.edges[6].neighbour, 0);
}

TEST_F(ShadowEdges, AClosedCubeLitFromOutside) {
  for (bool reversed : {false, true}) {
    scene->objects[1] = SceneObject();
    MeshObjectX& part = Part(*scene, Cube(reversed));
    ASSERT_EQ(part.edges.count, 36);
    for (int32_t i = 0; i < 36; ++i) ASSERT_NE(part.edges[i].neighbour, -1) << i;
    const float light[3] = {5, 0.5f, 0.3f};
    Sorvanti3D::MarkSilhouette(part, part.frames[0].triangles, light);
    ASSERT_EQ(part.awayFromLight.count, 12);
    int32_t silhouette = 0, flagged = 0;
    for (int32_t t = 0; t < 12; ++t) {
      // Flagged: n = (p0 - p1) x (p2 - p1) points towards the light.
      const MeshVertex* v = &part.frames[0].triangles[3 * t];
      const float a[3] = {v[0].x - v[1].x, v[0].y - v[1].y, v[0].z - v[1].z};
      const float b[3] = {v[2].x - v[1].x, v[2].y - v[1].y, v[2].z - v[1].z};
      const float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
      const float q[3] = {light[0] - (v[0].x + v[1].x + v[2].x) / 3, light[1] - (v[0].y + v[1].y + v[2].y) / 3,
                          light[2] - (v[0].z + v[1].z + v[2].z) / 3};
      const bool towards = n[0] * q[0] + n[1] * q[1] + n[2] * q[2] >= 0;
      EXPECT_EQ(part.awayFromLight[t], towards ? 1 : 0) << t;
      flagged += part.awayFromLight[t];
      for (int e = 0; e < 3; ++e) {
        const ShadowEdge& edge = part.edges[3 * t + e];
        if (!edge.silhouette) continue;
        ++silhouette;
        EXPECT_EQ(part.awayFromLight[t], 1);
        EXPECT_EQ(part.awayFromLight[edge.neighbour], 0);
      }
    }
    // One face of six faces the light, so the flagged side is five faces
    // (or one, reversed) and the silhouette the four edges around the face.
    EXPECT_EQ(flagged, reversed ? 2 : 10);
    EXPECT_EQ(silhouette, 4);
  }
}

TEST_F(ShadowEdges, SingleTriangles) {
  // Counter-clockwise seen from +z: n points to -z.
  MeshObjectX& part = Part(*scene, {{{0, 0, 0, 1, 0, 0, 0, 1, 0}}});
  const float below[3] = {0.2f, 0.2f, -3}, above[3] = {0.2f, 0.2f, 3}, inPlane[3] = {5, 5, 0};
  Sorvanti3D::MarkSilhouette(part, part.frames[0].triangles, below);
  EXPECT_EQ(part.awayFromLight[0], 1);
  for (int e = 0; e < 3; ++e) EXPECT_EQ(part.edges[e].silhouette, 1) << e;
  Sorvanti3D::MarkSilhouette(part, part.frames[0].triangles, above);
  EXPECT_EQ(part.awayFromLight[0], 0);
  for (int e = 0; e < 3; ++e) EXPECT_EQ(part.edges[e].silhouette, 0) << e;
  Sorvanti3D::MarkSilhouette(part, part.frames[0].triangles, inPlane);
  EXPECT_EQ(part.awayFromLight[0], 1);  // n . q = 0 is not below 0

  // A triangle whose corners coincide has no normal and is flagged.
  scene->objects[1] = SceneObject();
  MeshObjectX& point = Part(*scene, {{{1, 1, 1, 1, 1, 1, 1, 1, 1}}});
  Sorvanti3D::MarkSilhouette(point, point.frames[0].triangles, above);
  EXPECT_EQ(point.awayFromLight[0], 1);

  // A part without frames gets no edges.
  MeshObjectX empty;
  Sorvanti3D::BuildShadowEdges(empty);
  EXPECT_EQ(empty.edges.count, 0);
}

TEST_F(ShadowEdges, AListShorterThanFrameZeroIsMarkedAsFarAsItGoes) {
  MeshObjectX& part = Part(*scene, {{{0, 0, 0, 1, 0, 0, 0, 1, 0}}, {{1, 0, 0, 1, 1, 0, 0, 1, 0}}});
  GrowArray<MeshVertex> shorter;
  for (int i = 0; i < 3; ++i) shorter.Push(part.frames[0].triangles[i]);
  const float below[3] = {0.2f, 0.2f, -3};
  Sorvanti3D::MarkSilhouette(part, shorter, below);
  EXPECT_EQ(part.awayFromLight.count, 1);
  // The neighbour past the list reads as none: the shared edge bounds it.
  EXPECT_EQ(part.edges[1].silhouette, 1);
}

}  // namespace
