// Cel shading's steps, ramp sizes and texels, and the per-vertex ramp
// coordinates, without GL.
#include <gtest/gtest.h>

#include <vector>

#include "tests/scene3d/pure_scene_fixture.h"
#include "scene3d/parts/part_effects_internal.h"
#include "scene3d/commands/scene_light_commands.h"
#include "scene3d/effects/shade_ramp.h"
#include "tests/scene3d/triangle_objects.h"

namespace {

using ShadeRamp = PureSceneTest;

std::vector<uint8_t> Texels(const GrowArray<uint32_t>& palette, ShadeRampSize size) {
  std::vector<uint8_t> out(static_cast<size_t>(size.width) * size.height * 4);
  ShadeRampTexels(palette, SceneShadeTable(), size, out.data());
  return out;
}

TEST_F(ShadeRamp, SizesFollowThePaletteAndTheSteps) {
  struct Case {
    int32_t palette;
    int64_t steps;
    int32_t width, height;
  };
  const Case cases[] = {
      {3, 16, 64, 4},   {1, 16, 64, 1},   {0, 16, 64, 1},      {256, 16, 64, 256},
      {5, 20, 128, 8},  {2, 33, 256, 2},  {2, 128, 512, 2},    {2, 129, 512, 2},
      {2, 1, 64, 2},    {17, 3000000000LL, 512, 32},  // steps counted in 64 bits
  };
  for (const Case& c : cases) {
    const ShadeRampSize size = ShadeRampDimensions(c.palette, c.steps);
    EXPECT_EQ(size.width, c.width) << c.palette << " " << c.steps;
    EXPECT_EQ(size.height, c.height) << c.palette << " " << c.steps;
  }
}

TEST_F(ShadeRamp, TheDefaultStepsAndTheTexels) {
  SceneShadeTableDefaults();
  ASSERT_EQ(SceneShadeTable().count, 16);
  GrowArray<uint32_t> palette;
  palette.Push(0xFFFFFFFE);  // a run marker: grey steps
  palette.Push(0x000000FF);  // red
  palette.Push(0x00804020);
  const ShadeRampSize size = ShadeRampDimensions(palette.count, 16);
  const std::vector<uint8_t> t = Texels(palette, size);
  auto texel = [&](int row, int x) { return &t[(static_cast<size_t>(row) * size.width + x) * 4]; };
  // Columns 0..3 show the first step (100), columns 60..63 the last (255).
  for (int x : {0, 3}) EXPECT_EQ(texel(0, x)[0], 100) << x;
  EXPECT_EQ(texel(0, 4)[0], 160);
  for (int x : {60, 63}) EXPECT_EQ(texel(0, x)[1], 255) << x;
  // Red at step 160 is (160, 0, 0, 255).
  EXPECT_EQ(std::vector<uint8_t>(texel(1, 4), texel(1, 4) + 4), (std::vector<uint8_t>{160, 0, 0, 255}));
  // Integer scaling of each channel: 0x20 * 207 / 255 = 25.
  EXPECT_EQ(std::vector<uint8_t>(texel(2, 28), texel(2, 28) + 4), (std::vector<uint8_t>{25, 51, 103, 255}));
  // The row past the palette shows entry 0.
  EXPECT_EQ(texel(3, 0)[2], 100);
}

TEST_F(ShadeRamp, TheRampCommandTakesBrightnessValues) {
  DynArray<double> values;
  ArrayDimNum(values, 3);
  values.data[0] = 0;
  values.data[1] = 0.5;
  values.data[2] = 1;
  SceneSetShadeRamp(values);
  const GrowArray<uint8_t>& table = SceneShadeTable();
  ASSERT_EQ(table.count, 3);
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(table[1], 127);  // 127.5 truncated
  EXPECT_EQ(table[2], 255);
  // Values outside 0..1 keep their low 8 bits.
  values.data[0] = 2;
  values.data[1] = -0.5;
  SceneSetShadeRamp(values);
  EXPECT_EQ(table[0], 254);  // 510
  EXPECT_EQ(table[1], 129);  // -127
  // No values: one full step, every row the palette colour at full brightness.
  DynArray<double> none;
  SceneSetShadeRamp(none);
  ASSERT_EQ(table.count, 1);
  EXPECT_EQ(table[0], 255);
  GrowArray<uint32_t> palette;
  palette.Push(0x00336699);
  const ShadeRampSize size = ShadeRampDimensions(1, 1);
  const std::vector<uint8_t> t = Texels(palette, size);
  for (int x : {0, 63}) {
    EXPECT_EQ(t[x * 4], 0x99);
    EXPECT_EQ(t[x * 4 + 2], 0x33);
  }
}

TEST_F(ShadeRamp, CelCoordinatesComeFromTheLightAndThePaletteRow) {
  // Vertices with normal (0, 0, 1): their shade is the light direction
  // against the direction of position less normal.
  MeshObjectX& part = PutTrianglePart(*scene, 1, {{{0, 0, 3, 1, 0, 3, 0, 1, 3}}});
  part.shadeRowHeight = 0.25f;  // a ramp of 4 rows (3 palette entries)
  for (int32_t i = 0; i < 3; ++i) {
    part.drawList[i].nz = 1;
    part.drawList[i].paletteIndex = 2;
  }
  // The light straight along position less normal: (0, 0, 2) from the first
  // vertex, so L . D = 1 there.
  const float far[3] = {0, 0, 100};
  SceneCelWords(part, 3, far);
  EXPECT_FLOAT_EQ(part.drawList[0].bitangent[0], 0.95f);
  EXPECT_FLOAT_EQ(part.drawList[0].bitangent[1], 0.625f);
  const float behind[3] = {0, 0, -100};
  SceneCelWords(part, 3, behind);
  EXPECT_FLOAT_EQ(part.drawList[0].bitangent[0], 0.05f);
  // The same surface, the same normal, at the part's origin: position less
  // normal now points the other way, and the light above shades it darkest.
  for (int32_t i = 0; i < 3; ++i) part.drawList[i].z = 0.5f;
  SceneCelWords(part, 3, far);
  EXPECT_FLOAT_EQ(part.drawList[0].bitangent[0], 0.05f);
}

TEST_F(ShadeRamp, BumpColoursAreTheLightInTangentSpace) {
  MeshObjectX& part = PutTrianglePart(*scene, 1, {{{0, 0, 0, 1, 0, 0, 0, 1, 0}}});
  for (int32_t i = 0; i < 3; ++i) {
    MeshVertex& v = part.frames[0].triangles[i];
    v.tangent[0] = 1;
    v.bitangent[1] = 1;
    part.drawList[i].nz = 1;
  }
  const float overhead[3] = {0, 0, 50};
  SceneBumpWords(part, FramePair{0, 0, 0.0f}, 3, overhead);
  EXPECT_FLOAT_EQ(part.drawList[0].bumpColour[0], 0.5f);
  EXPECT_FLOAT_EQ(part.drawList[0].bumpColour[1], 0.5f);
  EXPECT_FLOAT_EQ(part.drawList[0].bumpColour[2], 1.0f);
  const float alongX[3] = {50, 0, 0};
  SceneBumpWords(part, FramePair{0, 0, 0.0f}, 3, alongX);
  EXPECT_FLOAT_EQ(part.drawList[0].bumpColour[0], 1.0f);
  EXPECT_FLOAT_EQ(part.drawList[0].bumpColour[2], 0.5f);
}

}  // namespace
