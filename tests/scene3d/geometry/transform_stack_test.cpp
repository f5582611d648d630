// The transform stack through the commands, read back with
// SceneGetModelMatrix, without a GL context.
#include <gtest/gtest.h>

#include "tests/scene3d/pure_scene_fixture.h"
#include "scene3d/geometry/matrix4.h"
#include "scene3d/commands/scene_transform_commands.h"

namespace {

// Helpers that read the current model matrix back as doubles and push a point through it, so each
// test checks positions rather than single matrix entries.
class TransformStack : public PureSceneTest {
 protected:
  // Where the current model matrix takes the point.
  void Transformed(float x, float y, float z, float out[3]) {
    DynArray<double> m;
    SceneGetModelMatrix(m);
    float f[16], r[4];
    for (int i = 0; i < 16; ++i) f[i] = static_cast<float>(m.data[i]);
    // w is 1 so the translation column takes part; r[3] is not used.
    MatTransform(f, x, y, z, 1.0f, r);
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
  }
  void ExpectPoint(float x, float y, float z, float wx, float wy, float wz) {
    float p[3];
    Transformed(x, y, z, p);
    // The tolerance covers float rounding, since a 90-degree rotation leaves tiny non-zero
    // cosines.
    EXPECT_NEAR(p[0], wx, 1e-5f);
    EXPECT_NEAR(p[1], wy, 1e-5f);
    EXPECT_NEAR(p[2], wz, 1e-5f);
  }
};

TEST_F(TransformStack, ItemsCombineInTheirOrder) {
  struct Step {
    char kind;  // t translate, s scale, r rotate
    double a, b, c, d;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    float in[3], out[3];
  } cases[] = {
      {"translate then rotate about z", {{'t', 1, 2, 3, 0}, {'r', 90, 0, 0, 1}}, {1, 0, 0}, {1, 3, 3}},
      {"z first, then x", {{'r', 90, 0, 0, 1}, {'r', 90, 1, 0, 0}}, {1, 0, 0}, {0, 0, 1}},
      {"an axis of length 0 counts for nothing", {{'r', 45, 0, 0, 0}}, {1, 2, 3}, {1, 2, 3}},
      {"scale before rotation and translation", {{'s', 2, 3, 4, 0}, {'t', 0, 0, 1, 0}, {'r', 90, 0, 1, 0}},
       {1, 1, 1}, {4, 3, -1}},
      {"scale 1 and no translation leave the identity", {{'s', 1, 1, 1, 0}}, {5, 6, 7}, {5, 6, 7}},
      {"a translation restarts the level's rotations", {{'r', 90, 0, 0, 1}, {'t', 5, 0, 0, 0}}, {1, 0, 0},
       {6, 0, 0}},
  };
  // Each case shows the order: scale, then rotation, then translation, whatever order the commands
  // came in. For example (1,1,1) scales to (2,3,4), turns 90 degrees about y to (4,3,-2), then
  // moves by z + 1 to (4,3,-1).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset, each case would start from the previous case's items.
    ScenePopMatrix();  // level 0 starts again
    for (const Step& s : c.steps) {
      if (s.kind == 't') SceneSetTranslation(s.a, s.b, s.c);
      if (s.kind == 's') SceneSetScale(s.a, s.b, s.c);
      if (s.kind == 'r') SceneRotate(s.a, s.b, s.c, s.d);
    }
    ExpectPoint(c.in[0], c.in[1], c.in[2], c.out[0], c.out[1], c.out[2]);
  }
}

TEST_F(TransformStack, ItemsAddedAfterCombiningAreMultipliedInAgain) {
  SceneSetTranslation(5, 0, 0);
  ExpectPoint(0, 0, 0, 5, 0, 0);
  // The pending list (translation included) goes onto the combined matrix once more.
  SceneRotate(0, 0, 0, 1);
  ExpectPoint(0, 0, 0, 10, 0, 0);
}

TEST_F(TransformStack, SeventeenthRotationAndMatrixAreIgnored) {
  // Sixteen zero-angle rotations fill the level's rotation slots, so the 90-degree one is dropped
  // and (1,0,0) stays put.
  for (int i = 0; i < 16; ++i) SceneRotate(0, 0, 0, 1);
  SceneRotate(90, 0, 0, 1);
  EXPECT_EQ(scene->levels[0].rotationCount, 16);
  EXPECT_EQ(scene->levels[0].combinedValid, 0u);
  ExpectPoint(1, 0, 0, 1, 0, 0);

  DynArray<double> shift;
  ArrayDimNum(shift, 16);
  // Indices 0, 5, 10 and 15 are the diagonal, so this starts as the identity; index 12 adds x + 1
  // in column-major order.
  for (int i = 0; i < 16; ++i) shift.data[i] = i % 5 == 0 ? 1.0 : 0.0;
  shift.data[12] = 1.0;  // a translation by x + 1
  // A translation restarts the rotations, so the sixteen zero rotations from above no longer
  // affect the result.
  SceneSetTranslation(0, 0, 0);
  // Seventeen calls, but only sixteen are kept, so the origin moves to x = 16.
  for (int i = 0; i < 17; ++i) SceneMultMatrix(shift);
  EXPECT_EQ(scene->levels[0].matrixCount, 16);
  ExpectPoint(0, 0, 0, 16, 0, 0);

  // Any other shape changes nothing, not even the combined state.
  DynArray<double> wrong;
  // Only a one-dimensional array of exactly 16 elements is accepted.
  ArrayDimNum(wrong, 4, 4);
  SceneMultMatrix(wrong);
  DynArray<double> fifteen;
  ArrayDimNum(fifteen, 15);
  SceneMultMatrix(fifteen);
  // Still 1 from the read-back above, because neither rejected call touched the combined state.
  EXPECT_EQ(scene->levels[0].combinedValid, 1u);
}

TEST_F(TransformStack, PushAndPopLimits) {
  SceneSetTranslation(1, 0, 0);
  ScenePushMatrix();
  EXPECT_EQ(scene->level, 1);
  // A child starts from its parent's matrix.
  ExpectPoint(0, 0, 0, 1, 0, 0);
  SceneSetTranslation(0, 2, 0);
  ExpectPoint(0, 0, 0, 1, 2, 0);
  // From level 1, fifteen pushes would reach 16; the level stops at 15, so the last push is
  // ignored.
  for (int i = 0; i < 15; ++i) ScenePushMatrix();
  EXPECT_EQ(scene->level, 15);
  ExpectPoint(0, 0, 0, 1, 2, 0);
  ScenePopMatrix();
  EXPECT_EQ(scene->level, 14);
  while (scene->level > 0) ScenePopMatrix();
  ExpectPoint(0, 0, 0, 1, 0, 0);
  // Popping at level 0 starts the stack again with the identity.
  ScenePopMatrix();
  EXPECT_EQ(scene->level, 0);
  ExpectPoint(3, 4, 5, 3, 4, 5);
}

TEST_F(TransformStack, MatrixReadBackDimensionsTheArray) {
  DynArray<double> m;
  ArrayDimNum(m, 2, 3);
  SceneSetTranslation(7, 8, 9);
  // The read-back replaces the 2 x 3 shape with 16 values in one dimension, with the translation
  // at 12 to 14.
  SceneGetModelMatrix(m);
  EXPECT_EQ(m.dims, 1);
  EXPECT_EQ(m.size1, 16);
  EXPECT_EQ(m.data[12], 7.0);
  EXPECT_EQ(m.data[14], 9.0);
  // View entry i is i * 0.5, so entry 15 reads back as 7.5.
  for (int i = 0; i < 16; ++i) scene->view[i] = static_cast<float>(i) * 0.5f;
  DynArray<double> v;
  SceneGetViewMatrix(v);
  ASSERT_EQ(v.size1, 16);
  EXPECT_EQ(v.data[15], 7.5);
}

}  // namespace
