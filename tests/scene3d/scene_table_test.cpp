// The scene object and its object table, without a GL context.
#include <gtest/gtest.h>

#include "pure_scene_fixture.h"
#include "runtime/engine_state.h"
#include "scene3d/commands/scene_object_commands.h"
#include "scene3d/commands/scene_transform_commands.h"

namespace {

using SceneTable = PureSceneTest;

// The table starts with 4096 records, all unused and without parts, and its capacity of 4224
// leaves 128 spare slots beyond the count; the free-record search returns ids counting down from
// the top.
TEST_F(SceneTable, AFreshSceneHoldsAnEmptyTableOf4096) {
  EXPECT_EQ(scene->objects.count, 4096);
  EXPECT_EQ(scene->objects.capacity, 4224);
  for (int32_t id = 0; id < scene->objects.count; ++id) {
    ASSERT_EQ(scene->objects[id].used, 0);
    ASSERT_EQ(scene->objects[id].parts.count, 0);
  }
  // Each record's part list grows by one slot per push, and its texture list's first allocation is
  // a single slot.
  EXPECT_EQ(scene->objects[17].parts.growStep, 1);
  EXPECT_EQ(scene->objects[17].textures.firstAllocation, 1);
  EXPECT_EQ(scene->currentShader, -1);
  EXPECT_EQ(scene->normalMode, 2);
  EXPECT_EQ(scene->level, 0);
  EXPECT_EQ(scene->shadowPass, 0);
  EXPECT_EQ(scene->lightBits, 0);
  EXPECT_EQ(scene->shaders[254].program, 0u);
  EXPECT_EQ(renderer->scene, scene.get());
  // With 4095 and 4094 marked used, the search steps past both and returns 4093.
  EXPECT_EQ(SceneFindFreeObject(), 4095);
  scene->objects[4095].used = 1;
  scene->objects[4094].used = 1;
  EXPECT_EQ(SceneFindFreeObject(), 4093);
}

TEST_F(SceneTable, TheModelMatrixIsTheIdentityBeforeAnyFrame) {
  DynArray<double> m;
  SceneGetModelMatrix(m);
  ASSERT_EQ(m.size1, 16);
  // Indices 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix stored in 16 entries.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.data[i], i % 5 == 0 ? 1.0 : 0.0) << i;
}

TEST_F(SceneTable, IdsOutsideTheTableReportError7AndChangeNothing) {
  // These ids lie below the table, one past its last record and far past it; the error code is
  // cleared before each call, so every call must set 7 itself.
  for (int32_t id : {-1, 4096, 1 << 30}) {
    Engine().lastErrorCode = 0;
    SceneTruncateObject(id);
    EXPECT_EQ(Engine().lastErrorCode, 7) << id;
    Engine().lastErrorCode = 0;
    SceneScaleObject(id, 2, 2, 2);
    EXPECT_EQ(Engine().lastErrorCode, 7) << id;
  }
}

TEST_F(SceneTable, ResettingARecordTwiceDoesNothingMore) {
  SceneObject& object = scene->objects[5];
  object.used = 1;
  object.ownTextures = 1;
  object.parts.Push(MeshObjectX());
  object.parts[0].frames.Push(MeshFrame());
  SceneObjectReset(object);
  EXPECT_EQ(object.used, 0);
  EXPECT_EQ(object.ownTextures, 0);
  EXPECT_EQ(object.parts.data, nullptr);
  EXPECT_EQ(object.parts.growStep, 1);
  // A second reset on a record already emptied must leave it empty and fail nowhere.
  SceneObjectReset(object);
  EXPECT_EQ(object.parts.count, 0);
  EXPECT_EQ(object.textures.count, 0);
}

TEST_F(SceneTable, TruncationLeavesAStubWithFrameZerosBounds) {
  SceneObject& object = scene->objects[9];
  object.used = 1;
  for (int p = 0; p < 2; ++p) {
    MeshObjectX& part = object.parts.Push(MeshObjectX());
    part.palette.Push(0xFFFFFFFE);
    part.edges.Push(ShadowEdge());
    for (int f = 0; f < 3; ++f) {
      MeshFrame frame;
      for (int i = 0; i < 6; ++i) {
        MeshVertex v;
        // Here x = 10 * f + i, so frame 0 holds x from 0 to 5 and frame 1 from 10 to 15; a
        // source[2].x of 2 after truncation shows that frame 0 was kept.
        v.x = static_cast<float>(10 * f + i);
        frame.source.Push(v);
        frame.triangles.Push(v);
      }
      frame.radius = 4.0f + f;
      frame.centre[0] = 1.0f + f;
      part.frames.Push(frame);
    }
  }
  // Truncation keeps the record in use and frame 0's radius and centre, cuts that frame to three
  // source vertices and one triangle, frees palette and edges, and leaves a draw list of three
  // entries.
  SceneTruncateObject(9);
  EXPECT_EQ(object.used, 1);
  for (int p = 0; p < 2; ++p) {
    const MeshObjectX& part = object.parts[p];
    ASSERT_EQ(part.frames.count, 1);
    EXPECT_EQ(part.frames.growStep, 1);
    const MeshFrame& f = part.frames[0];
    EXPECT_EQ(f.source.count, 3);
    EXPECT_EQ(f.source[2].x, 2.0f);
    EXPECT_EQ(f.triangles.count, 1);
    EXPECT_EQ(f.radius, 4.0f);
    EXPECT_EQ(f.centre[0], 1.0f);
    EXPECT_EQ(part.palette.count, 0);
    EXPECT_EQ(part.palette.data, nullptr);
    EXPECT_EQ(part.edges.data, nullptr);
    EXPECT_EQ(part.drawList.count, 3);
    EXPECT_GE(part.drawList.capacity, 3);
  }
  // A frame 0 of fewer than three entries still gives three readable entries.
  SceneObject& small = scene->objects[10];
  // Record 10 is never marked used and its frame 0 holds a single vertex, yet truncation pads the
  // source list to three entries.
  MeshObjectX& part = small.parts.Push(MeshObjectX());
  part.frames.Push(MeshFrame());
  part.frames[0].source.Push(MeshVertex());
  SceneTruncateObject(10);
  EXPECT_EQ(part.frames[0].source.count, 3);
  EXPECT_GE(part.frames[0].source.capacity, 3);
  EXPECT_GE(part.frames[0].triangles.capacity, 1);
}

}  // namespace
