// Building objects through the commands, without a GL context: which
// triangles the runs give, the lines AddVertex writes, the frame check of
// the end, the palette, and the normals and tangents read back per face.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/system/system_fake.h"
#include "tests/scene3d/pure_scene_fixture.h"
#include "scene3d/mesh/object_building.h"
#include "scene3d/commands/scene_build_commands.h"
#include "scene3d/commands/scene_object_commands.h"

namespace {

using ObjectBuilding = PureSceneTest;

constexpr int32_t kList = -1;   // 0xFFFFFFFF
constexpr int32_t kStrip = -2;  // 0xFFFFFFFE
constexpr int32_t kFan = -3;    // 0xFFFFFFFD
constexpr int32_t kWhite = -4;  // 0xFFFFFFFC

// One step of a build: a vertex whose x is its number (with a colour word),
// or 'n' for a new strip.
struct Step {
  char op;
  int32_t id = 0;
  int32_t colour = 0x00FFFFFF;
};

struct TriangulationCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<int32_t> corners;  // the x of every triangle-list entry
  uint8_t used;
};

void Build(int32_t id, const std::vector<Step>& steps) {
  SceneBeginObject(id);
  for (const Step& s : steps) {
    if (s.op == 'n') {
      SceneNewStrip();
    } else {
      SceneAddVertex(s.id, s.id % 3, 0, 0, 0, s.colour);
    }
  }
  SceneEndObject();
}

Step V(int32_t id, int32_t colour = 0x00FFFFFF) { return {'v', id, colour}; }
Step Marker(int32_t colour) { return {'v', 0, colour}; }

TEST_F(ObjectBuilding, RunsGiveTheirTriangles) {
  const TriangulationCase cases[] = {
      {"strip of four", {V(1), V(2), V(3), V(4)}, {1, 2, 3, 3, 2, 4}, 1},
      {"strip of five", {V(1), V(2), V(3), V(4), V(5)}, {1, 2, 3, 3, 2, 4, 3, 4, 5}, 1},
      {"list of seven", {Marker(kList), V(1), V(2), V(3), V(4), V(5), V(6), V(7)}, {1, 2, 3, 4, 5, 6}, 1},
      {"fan of five", {Marker(kFan), V(1), V(2), V(3), V(4), V(5)}, {1, 2, 3, 1, 3, 4, 1, 4, 5}, 1},
      {"new strip drops the leftover corners",
       {V(1), V(2), V(3), V(4), {'n'}, V(5), V(6), V(7)},
       {1, 2, 3, 3, 2, 4, 5, 6, 7},
       1},
      {"a marker word added as a vertex starts a run", {V(1), V(2), Marker(kList), V(3), V(4), V(5)}, {3, 4, 5}, 1},
      {"a strip marker restarts the strip", {V(1), V(2), V(3), Marker(kStrip), V(4), V(5), V(6), V(7)},
       {1, 2, 3, 4, 5, 6, 6, 5, 7}, 1},
      {"the white word is a corner", {V(1), V(2), V(3, kWhite)}, {1, 2, 3}, 1},
      {"two vertices end an object without triangles", {V(1), V(2)}, {}, 1},
      {"one vertex is released", {V(1)}, {}, 0},
  };
  for (const TriangulationCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    Build(7, c.steps);
    testing::internal::GetCapturedStdout();
    const SceneObject& object = scene->objects[7];
    EXPECT_EQ(object.used, c.used);
    EXPECT_EQ(SceneBuildObjectId(), -1);
    EXPECT_EQ(SceneGetTriangleCount(7), static_cast<int32_t>(c.corners.size() / 3));
    if (c.used == 0) {
      ASSERT_EQ(object.parts.count, 1);
      EXPECT_EQ(object.parts[0].frames.count, 0);
      EXPECT_EQ(object.parts[0].frames.data, nullptr);  // released with its storage
      continue;
    }
    const MeshObjectX& part = object.parts[0];
    const GrowArray<MeshVertex>& triangles = part.frames[0].triangles;
    EXPECT_EQ(part.frames[0].source.count, static_cast<int32_t>(c.steps.size()) + 1);
    ASSERT_EQ(triangles.count, static_cast<int32_t>(c.corners.size()));
    ASSERT_EQ(part.drawList.count, triangles.count);
    for (int32_t i = 0; i < triangles.count; ++i) {
      EXPECT_EQ(triangles[i].x, static_cast<float>(c.corners[i])) << "entry " << i;
      EXPECT_EQ(part.drawList[i].x, triangles[i].x) << "entry " << i;
    }
  }
}

TEST_F(ObjectBuilding, AddVertexWritesFrameAndCountAndStoresTheVertex) {
  testing::internal::CaptureStdout();
  SceneBeginObject(3);
  SceneSetVertexNormal(0, 1, 0);
  SceneAddVertex(1, 2, 3, 0.5, 0.25, 0x00336699);
  SceneAddVertex(4, 5, 6, 0, 0, 0);
  SceneSetBuildFrame(1);
  SceneAddVertex(7, 8, 9, 0, 0, 0);
  SceneEndObject();
  SceneAddVertex(1, 1, 1, 0, 0, 0);  // no object is being built: no line
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 2\n0 3\n1 2\n");

  const MeshObjectX& part = scene->objects[3].parts[0];
  ASSERT_EQ(part.frames.count, 2);
  const MeshVertex& v = part.frames[0].source[1];
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.z, 3.0f);
  EXPECT_EQ(v.u, 0.5f);
  EXPECT_EQ(v.v, -0.25f);  // v is stored negated
  EXPECT_EQ(v.colour, 0x00336699u);
  EXPECT_FLOAT_EQ(v.r, 0x99 / 255.0f);
  EXPECT_FLOAT_EQ(v.g, 0x66 / 255.0f);
  EXPECT_FLOAT_EQ(v.b, 0x33 / 255.0f);
  EXPECT_EQ(v.a, 1.0f);
  EXPECT_EQ(v.ny, 1.0f);
  // The leading marker is all zero but its word and its white colour.
  const MeshVertex& marker = part.frames[1].source[0];
  EXPECT_EQ(marker.colour, 0xFFFFFFFEu);
  EXPECT_EQ(marker.r, 1.0f);
  EXPECT_EQ(marker.x, 0.0f);
}

TEST_F(ObjectBuilding, AFrameOfAnotherCountIsReportedAndLeavesTheObjectUnused) {
  SystemFake debugger;
  debugger.debuggerAttached = true;
  SystemFakeInstall(&debugger);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  SceneBeginObject(4);
  for (int i = 0; i < 3; ++i) SceneAddVertex(i, 0, 0, 0, 0, 0);
  SceneSetBuildFrame(2);
  SceneEndObject();
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  SystemFakeRemove();
  EXPECT_EQ(err, "TXFrame 1 has 0 nodes, but must have (like frame 0) 4 nodes\n");
  const MeshObjectX& part = scene->objects[4].parts[0];
  EXPECT_EQ(scene->objects[4].used, 0);
  ASSERT_EQ(part.frames.count, 3);
  EXPECT_EQ(part.frames[2].source.count, 1);  // frame 0's marker
  EXPECT_EQ(part.frames[0].source.count, 4);  // the data stays
  EXPECT_EQ(SceneBuildObjectId(), -1);
}

TEST_F(ObjectBuilding, AnimationFramesAreTriangulatedAlike) {
  testing::internal::CaptureStdout();
  SceneBeginObject(2);
  for (int f = 0; f < 3; ++f) {
    SceneSetBuildFrame(f);
    for (int i = 0; i < 4; ++i) SceneAddVertex(i, i % 2, f, 0, 0, 0);
  }
  SceneEndObject();
  testing::internal::GetCapturedStdout();
  const MeshObjectX& part = scene->objects[2].parts[0];
  EXPECT_EQ(scene->objects[2].used, 1);
  for (int f = 0; f < 3; ++f) {
    ASSERT_EQ(part.frames[f].triangles.count, 6);
    EXPECT_EQ(part.frames[f].triangles[5].z, static_cast<float>(f));
    EXPECT_EQ(part.frames[f].centre[2], static_cast<float>(f));
  }
}

TEST_F(ObjectBuilding, RebuildingReusesTheRecordAndABuildSurvivesItsRecordBeingFreed) {
  testing::internal::CaptureStdout();
  Build(6, {V(1), V(2), V(3), V(4)});
  Build(6, {V(1), V(2), V(3)});
  EXPECT_EQ(scene->objects[6].used, 1);
  EXPECT_EQ(scene->objects[6].parts.count, 1);
  EXPECT_EQ(SceneGetTriangleCount(6), 1);

  // The record is freed while it is built: the build's steps do nothing.
  SceneBeginObject(8);
  SceneSetBuildFrame(3);
  SceneObjectReset(scene->objects[8]);
  SceneAddVertex(1, 1, 1, 0, 0, 0);
  SceneNewStrip();
  SceneSetBuildFrame(5);
  SceneEndObject();
  EXPECT_EQ(scene->objects[8].used, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("3 "), std::string::npos);

  // Ids outside the table start nothing.
  Engine().lastErrorCode = 0;
  SceneBeginObject(4096);
  EXPECT_EQ(Engine().lastErrorCode, 7);
  EXPECT_EQ(SceneBuildObjectId(), -1);
}

TEST_F(ObjectBuilding, NormalModeIsKeptModuloThree) {
  for (auto [mode, kept] : {std::pair{4, 1}, {-1, -1}, {2, 2}, {3, 0}, {-5, -2}}) {
    SceneSetNormalMode(mode);
    EXPECT_EQ(scene->normalMode, kept) << mode;
  }
}

// The normal of corner c of face f of object id, from SceneGetObjectFace.
struct Normal {
  double x, y, z;
};
Normal FaceNormal(int32_t id, int32_t face, int32_t corner) {
  DynArray<double> a;
  SceneGetObjectFace(id, 0, face, a);
  return {ArrayElement(a, corner, 6), ArrayElement(a, corner, 7), ArrayElement(a, corner, 8)};
}

void ExpectNormal(const Normal& n, double x, double y, double z) {
  EXPECT_NEAR(n.x, x, 1e-6);
  EXPECT_NEAR(n.y, y, 1e-6);
  EXPECT_NEAR(n.z, z, 1e-6);
}

// A square as a strip whose corners turn clockwise seen from +z (the front
// side of this library's faces), or counter-clockwise when reversed.
void BuildSquare(int32_t id, bool reversed) {
  testing::internal::CaptureStdout();
  SceneBeginObject(id);
  SceneSetVertexNormal(0, 1, 0);
  const double xs[4] = {0, 0, 1, 1}, ys[4] = {0, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    const double x = reversed ? ys[i] : xs[i], y = reversed ? xs[i] : ys[i];
    SceneAddVertex(x, y, 0, x, y, 0);
  }
  SceneEndObject();
  testing::internal::GetCapturedStdout();
}

TEST_F(ObjectBuilding, NormalsFaceTheSideTheCornersTurnClockwiseOn) {
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    SceneSetNormalMode(mode);
    BuildSquare(1, false);
    BuildSquare(2, true);
    for (int32_t face = 0; face < 2; ++face)
      for (int32_t c = 0; c < 3; ++c) {
        ExpectNormal(FaceNormal(1, face, c), 0, 0, 1);
        ExpectNormal(FaceNormal(2, face, c), 0, 0, -1);
      }
  }
  // Mode 0 keeps the normals as given.
  SceneSetNormalMode(0);
  BuildSquare(1, false);
  ExpectNormal(FaceNormal(1, 1, 2), 0, 1, 0);
  EXPECT_EQ(scene->objects[1].parts[0].normalsDone, 0u);
}

TEST_F(ObjectBuilding, FaceReadBackFillsThreeCornersAndStopsAtTheLastFace) {
  BuildSquare(1, false);
  DynArray<double> a;
  SceneGetObjectFace(1, 0, 1, a);  // the strip's second triangle: (C, B, D)
  ASSERT_EQ(a.size1, 3);
  ASSERT_EQ(a.size2, 9);
  const double want[3][6] = {{1, 0, 0, 1, -0.0, 0}, {0, 1, 0, 0, -1, 0}, {1, 1, 0, 1, -1, 0}};
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 6; ++k) EXPECT_EQ(ArrayElement(a, c, k), want[c][k]) << c << " " << k;
  // Past the last face, and in a frame the object lacks: zero.
  for (int32_t frame : {0, 1}) {
    SceneGetObjectFace(1, frame, frame == 0 ? 2 : 0, a);
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 9; ++k) EXPECT_EQ(ArrayElement(a, c, k), 0.0);
  }
}

// Two strips of one triangle each, sharing the edge (0,0,0)-(0,1,0): one
// lies flat, the other leans towards +x.
void BuildRoof(int32_t id) {
  testing::internal::CaptureStdout();
  SceneBeginObject(id);
  SceneAddVertex(0, 0, 0, 0, 0, 0);
  SceneAddVertex(0, 1, 0, 0, 0, 0);
  SceneAddVertex(1, 0, 0, 0, 0, 0);
  SceneNewStrip();
  SceneAddVertex(0, 1, 0, 0, 0, 0);
  SceneAddVertex(0, 0, 0, 0, 0, 0);
  SceneAddVertex(-1, 0, 1, 0, 0, 0);
  SceneEndObject();
  testing::internal::GetCapturedStdout();
}

TEST_F(ObjectBuilding, SmoothNormalsMergeRunsAtOnePositionFlatNormalsDoNot) {
  const double s = 1 / std::sqrt(2.0);
  SceneSetNormalMode(1);
  BuildRoof(1);
  ExpectNormal(FaceNormal(1, 0, 0), 0, 0, 1);
  ExpectNormal(FaceNormal(1, 1, 1), s, 0, s);
  // Smooth: the shared corners sum both faces, unnormalised: (0,0,1) + (1,0,1).
  SceneSetNormalMode(2);
  BuildRoof(1);
  const double n = 1 / std::sqrt(5.0);
  ExpectNormal(FaceNormal(1, 0, 0), n, 0, 2 * n);
  ExpectNormal(FaceNormal(1, 1, 1), n, 0, 2 * n);
  ExpectNormal(FaceNormal(1, 0, 2), 0, 0, 1);  // not shared
  ExpectNormal(FaceNormal(1, 1, 2), s, 0, s);
}

TEST_F(ObjectBuilding, AFanBuildsItsNormalsFromTheFansTriangles) {
  // Two faces of a pyramid around the apex A: (A, B, C) and (A, C, D). D
  // lies in the second face only; taken as a strip, it would lie in (B, C, D)
  // on the ground instead.
  testing::internal::CaptureStdout();
  SceneSetNormalMode(1);
  SceneBeginObject(1);
  SceneAddVertex(0, 0, 0, 0, 0, kFan);  // the fan's marker
  const double points[4][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  for (const auto& p : points) SceneAddVertex(p[0], p[1], p[2], 0, 0, 0);
  SceneEndObject();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(SceneGetTriangleCount(1), 2);
  const double s = 1 / std::sqrt(3.0);
  ExpectNormal(FaceNormal(1, 0, 1), -s, -s, -s);  // B
  ExpectNormal(FaceNormal(1, 1, 2), s, -s, -s);   // D
}

TEST_F(ObjectBuilding, FarAndUnusablePositionsGiveDefinedSmoothKeys) {
  testing::internal::CaptureStdout();
  SceneSetNormalMode(2);
  SceneBeginObject(1);
  for (double x : {1e30, -1e30, 3e9, std::nan(""), HUGE_VAL, -2.5}) SceneAddVertex(x, 1, -7, 0, 0, 0);
  SceneEndObject();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(scene->objects[1].used, 1);
  EXPECT_EQ(SceneGetTriangleCount(1), 4);
}

TEST_F(ObjectBuilding, MoreThan256ColoursNeverTurnAVertexIntoAMarker) {
  testing::internal::CaptureStdout();
  SceneBeginObject(1);
  SceneAddVertex(0, 0, 0, 0, 0, kList);
  for (int i = 0; i < 300; ++i) SceneAddVertex(i, i % 2, 0, 0, 0, 0x010101 * (i % 200) + 0x010000 * (i / 200));
  SceneAddVertex(0, 0, 0, 0, 0, kFan);  // a marker first seen past the limit
  for (int i = 0; i < 4; ++i) SceneAddVertex(i, i % 2, 1, 0, 0, 0x00ABCDEF + i);
  SceneEndObject();
  testing::internal::GetCapturedStdout();
  const MeshObjectX& part = scene->objects[1].parts[0];
  EXPECT_EQ(part.palette.count, 256);
  EXPECT_EQ(part.hasColours, 1u);
  EXPECT_EQ(SceneGetTriangleCount(1), 100 + 2);  // the list's 300 corners and the fan's two
  const MeshFrame& frame = part.frames[0];
  // The 254th colour and later share an entry of the nearest colour; their
  // own colour words stay on the vertices.
  const MeshVertex& late = frame.source[2 + 290];
  EXPECT_LT(part.palette[late.paletteIndex], kColourWhite);
  EXPECT_EQ(late.colour, 0x010101u * 90 + 0x010000u);
  EXPECT_EQ(part.palette[late.paletteIndex], 0x010101u * 90);
  EXPECT_EQ(part.palette[frame.source[302].paletteIndex], kRunFan);
}

TEST_F(ObjectBuilding, PaletteListsEachWordOnceAndHasColoursIgnoresWhite) {
  testing::internal::CaptureStdout();
  Build(1, {V(1, 0x00FFFFFF), V(2, kWhite), V(3, 0x00FFFFFF)});
  const MeshObjectX& white = scene->objects[1].parts[0];
  ASSERT_EQ(white.palette.count, 3);
  EXPECT_EQ(white.palette[0], 0xFFFFFFFEu);
  EXPECT_EQ(white.palette[1], 0x00FFFFFFu);
  EXPECT_EQ(white.palette[2], 0xFFFFFFFCu);
  EXPECT_EQ(white.frames[0].source[3].paletteIndex, 1);
  EXPECT_EQ(white.hasColours, 0u);
  Build(1, {V(1, 0x00FFFFFF), V(2, 0x000000FF), V(3)});
  EXPECT_EQ(scene->objects[1].parts[0].hasColours, 1u);
  testing::internal::GetCapturedStdout();
}

// A part made by hand, as the object-file readers make them.
MeshVertex Corner(float x, float y, float u, float v) {
  MeshVertex m;
  m.x = x;
  m.y = y;
  m.u = u;
  m.v = v;
  return m;
}

TEST(PartPreparation, TangentsFollowTheTextureDirections) {
  MeshObjectX part;
  MeshFrame& frame = part.frames.Push(MeshFrame());
  MeshVertex marker;
  MeshVertexSetColour(marker, kRunList);
  frame.source.Push(marker);
  frame.source.Push(Corner(0, 0, 0, 0));
  frame.source.Push(Corner(1, 0, 1, 0));
  frame.source.Push(Corner(0, 1, 0, 1));
  // A second triangle without a usable mapping takes the first one's pair.
  frame.source.Push(Corner(5, 5, 0, 0));
  frame.source.Push(Corner(6, 5, 0, 0));
  frame.source.Push(Corner(5, 6, 0, 0));
  part.BuildPalette();
  part.BuildNormals(false, false, true);
  EXPECT_EQ(part.tangentsDone, 1u);
  EXPECT_EQ(part.normalsDone, 1u);
  ASSERT_EQ(part.drawList.count, 6);
  for (int32_t i = 0; i < 6; ++i) {
    const MeshVertex& v = part.drawList[i];
    EXPECT_FLOAT_EQ(v.tangent[0], 1.0f) << i;
    EXPECT_FLOAT_EQ(v.tangent[1], 0.0f) << i;
    EXPECT_FLOAT_EQ(v.bitangent[1], 1.0f) << i;
    EXPECT_FLOAT_EQ(v.bitangent[0], 0.0f) << i;
    EXPECT_EQ(v.nz, 0.0f) << i;  // normals were not asked for
  }
  // Done once: a further request changes nothing.
  part.frames[0].source[1].tangent[0] = 9.0f;
  part.BuildNormals(true, true, true);
  EXPECT_EQ(part.frames[0].source[1].tangent[0], 9.0f);
}

TEST(PartPreparation, FramesLongerThanFrameZeroGetNormalsForEveryEntry) {
  MeshObjectX part;
  for (int32_t entries : {4, 7}) {
    MeshFrame& frame = part.frames.Push(MeshFrame());
    MeshVertex marker;
    MeshVertexSetColour(marker, kRunList);
    frame.source.Push(marker);
    for (int32_t i = 1; i < entries; ++i) frame.source.Push(Corner(float(i % 3 == 1), float(i % 3 == 0), 0, 0));
  }
  part.BuildPalette();
  part.BuildNormals(true, false, false);
  const GrowArray<MeshVertex>& longer = part.frames[1].source;
  for (int32_t i = 1; i < 7; ++i) EXPECT_NE(longer[i].nz, 0.0f) << i;
}

TEST(PartPreparation, AnIndexPastThePaletteUsesTheVertexsOwnWord) {
  MeshObjectX part;
  MeshFrame& frame = part.frames.Push(MeshFrame());
  MeshVertex marker;
  MeshVertexSetColour(marker, kRunFan);
  marker.paletteIndex = 200;
  frame.source.Push(marker);
  for (int i = 0; i < 4; ++i) {
    MeshVertex v = Corner(float(i), float(i % 2), 0, 0);
    v.paletteIndex = 17;
    frame.source.Push(v);
  }
  part.Triangulate();
  ASSERT_EQ(part.frames[0].triangles.count, 6);
  EXPECT_EQ(part.frames[0].triangles[3].x, 0.0f);  // a fan: (0, 2, 3)
  EXPECT_EQ(part.hasColours, 0u);
}

}  // namespace
