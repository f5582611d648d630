// Drawing built objects under Xvfb: the pixels land where the projection
// says, the buffer-object and plain paths give the same pixels, parts out of
// view cost nothing, textures come from the right units and tables.
#include <gtest/gtest.h>

#include "graphics2d/sprites/texture_state.h"
#include "scene3d/commands/scene_draw_commands.h"
#include "scene_draw_fixture.h"
#include "scene3d/commands/scene_light_commands.h"
#include "scene3d/commands/scene_object_commands.h"
#include "scene3d/commands/scene_transform_commands.h"

namespace {

using ObjectDrawing = SceneDrawTest;

constexpr uint32_t kRed = 0xFF0000FFu;  // as read back: 0xAABBGGRR
constexpr uint32_t kBlack = 0xFF000000u;

void BuildTriangle(int32_t id, int32_t colour) {
  testing::internal::CaptureStdout();
  SceneBeginObject(id);
  SceneAddVertex(-2, -1, 0, 0, 0, colour);
  SceneAddVertex(0, 2, 0, 0, 0, colour);
  SceneAddVertex(2, -1, 0, 0, 0, colour);
  SceneEndObject();
  testing::internal::GetCapturedStdout();
}

TEST_F(ObjectDrawing, ARedTriangleLandsWhereTheProjectionSays) {
  BuildTriangle(1, 0x0000FF);
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(PixelAt(0, 0, 0), kRed);
  EXPECT_EQ(PixelAt(-1.8, -0.9, 0), kRed);
  EXPECT_EQ(PixelAt(1.7, 1.5, 0), kBlack);
  EXPECT_EQ(PixelAt(0, -1.2, 0), kBlack);
  // Under the transform stack the triangle moves with its level.
  StartFrame();
  SceneSetTranslation(3, 1, 0);
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(PixelAt(3, 1, 0), kRed);
  EXPECT_EQ(PixelAt(0, -0.5, 0), kBlack);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// An object of three frames moving right by 2 per frame, colours per corner.
void BuildMovingSquare(int32_t id) {
  testing::internal::CaptureStdout();
  SceneBeginObject(id);
  const int32_t colours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
  for (int f = 0; f < 3; ++f) {
    SceneSetBuildFrame(f);
    const double xs[4] = {-1, -1, 1, 1}, ys[4] = {-1, 1, -1, 1};
    for (int i = 0; i < 4; ++i) SceneAddVertex(xs[i] + 2 * f, ys[i], 0, 0, 0, colours[i]);
  }
  SceneEndObject();
  testing::internal::GetCapturedStdout();
}

TEST_F(ObjectDrawing, AnimationBlendsFramesAndLoopsThroughThem) {
  BuildMovingSquare(2);
  SceneDrawObject(2, 0, 2, 0.5, 0);  // halfway from frame 0 to frame 2: centred on x = 2
  EXPECT_NE(PixelAt(2, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(-0.5, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(4.5, 0, 0), kBlack);
  StartFrame();
  SceneDrawObject(2, 0, 2, 1.25, 1);  // loops: 0.25 of the way, x = 1
  EXPECT_NE(PixelAt(0.2, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(-0.2, 0, 0), kBlack);
  EXPECT_NE(PixelAt(1.8, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(2.2, 0, 0), kBlack);
  StartFrame();
  SceneDrawObjectFrame(2, 7);  // past the last frame: the last
  EXPECT_NE(PixelAt(4, 0, 0), kBlack);
  EXPECT_EQ(PixelAt(2.8, 0, 0), kBlack);
}

TEST_F(ObjectDrawing, BufferObjectsAndPlainArraysGiveTheSamePixels) {
  BuildMovingSquare(2);
  BuildTriangle(3, 0x0000FF);
  auto draw = [&] {
    StartFrame();
    SceneSetLight(0, 0xFFFFFF, 0, 0, 0, -0.3, -0.2, -1, 180);
    ScenePushMatrix();
    SceneSetTranslation(-5, 0, 0);
    SceneDrawObjectFrame(3, 0);  // frame 0 as stored: the static buffer
    ScenePopMatrix();
    SceneDrawObject(2, 0, 2, 0.3, 0);  // blended: from the draw list
    SceneSetTextureOffset(0.25, 0);
    SceneDrawObjectFrame(2, 2);  // offset: from the draw list too
    return WholeWindow();
  };
  const std::vector<uint32_t> first = draw();
  const MeshObjectX& triangle = scene->objects[3].parts[0];
  const MeshObjectX& square = scene->objects[2].parts[0];
  EXPECT_NE(triangle.staticBuffer, 0u);
  EXPECT_EQ(square.staticBuffer, 0u);
  const std::vector<uint32_t> again = draw();  // the static buffer is only bound now
  gl.glBindBufferARB = nullptr;
  const std::vector<uint32_t> plain = draw();
  size_t lit = 0;
  for (uint32_t p : first) lit += p != kBlack;
  EXPECT_GT(lit, 1000u);
  EXPECT_TRUE(first == again);
  EXPECT_TRUE(first == plain);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ObjectDrawing, APartOutOfViewIsNotDrawnAndMakesNoBuffer) {
  BuildTriangle(1, 0x0000FF);
  SceneSetTranslation(0, 0, 40);  // behind the camera
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(scene->objects[1].parts[0].staticBuffer, 0u);
  SceneSetTranslation(30, 0, 0);  // beside the view
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(scene->objects[1].parts[0].staticBuffer, 0u);
  // In view it is drawn.
  SceneSetTranslation(0, 0, 0);
  SceneDrawObjectFrame(1, 0);
  EXPECT_NE(scene->objects[1].parts[0].staticBuffer, 0u);
}

TEST_F(ObjectDrawing, ScalingADrawnPartRebuildsItsStaticBuffer) {
  BuildTriangle(1, 0x0000FF);
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(PixelAt(0, 3, 0), kBlack);
  SceneScaleObject(1, 2, 2, 2);
  EXPECT_EQ(scene->objects[1].parts[0].staticBuffer, 0u);
  StartFrame();
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(PixelAt(0, 3, 0), kRed);
}

TEST_F(ObjectDrawing, TwoTexturesModulateOnUnitsZeroAndOne) {
  MakeSprite(10, 16, 16, 0xFF80FF);  // red 255, green 128, blue 255
  MakeSprite(11, 16, 16, 0xFFFF80);  // red 128, green 255, blue 255
  BuildSquare(1, 0, 0, 0, 0x00FFFFFF);
  SceneSetTextures(10, -1);
  SceneDrawObjectFrame(1, 0);
  uint32_t p = PixelAt(0, 0, 0);
  EXPECT_EQ(Channel(p, 0), 0xFFu);
  EXPECT_NEAR(Channel(p, 1), 0x80, 1);
  StartFrame();
  SceneSetTextures(10, 11);
  SceneDrawObjectFrame(1, 0);
  p = PixelAt(0, 0, 0);
  EXPECT_NEAR(Channel(p, 0), 0x80, 1);
  EXPECT_NEAR(Channel(p, 1), 0x80, 1);
  EXPECT_EQ(Channel(p, 2), 0xFFu);
  // The first texture is sampled on unit 0, the second on unit 1 (shaders
  // read them as TextureID1 and TextureID2).
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), r->sprites[10].texture);
  gl.glActiveTextureARB(GL_TEXTURE1_ARB);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), r->sprites[11].texture);
  gl.glActiveTextureARB(GL_TEXTURE0_ARB);
  // The second unit's coordinates are not left pointing into the part.
  GLint active = 0;
  gl.glClientActiveTextureARB(GL_TEXTURE1_ARB);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  gl.glClientActiveTextureARB(GL_TEXTURE0_ARB);
  glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &active);
  EXPECT_EQ(active, GL_TEXTURE0_ARB);
  r->Init2DState();
  r->DrawFilledRect(0, 0, 4, 4, 0x00FF00);
  EXPECT_EQ(WindowPixel(1, 1), 0xFF00FF00u);
}

TEST_F(ObjectDrawing, ObjectsWithOwnTexturesDrawEveryPartFromTheirTable) {
  MakeSprite(20, 16, 16, 0x00FF00);
  BuildSquare(1, -3, 0, 0, 0x00FFFFFF);
  BuildSquare(2, 3, 0, 0, 0x00FFFFFF);
  SceneObject& object = scene->objects[5];
  object.parts.Push(scene->objects[1].parts[0]);
  object.parts.Push(scene->objects[2].parts[0]);
  object.used = 1;
  // Without own textures only part 0 is drawn.
  SceneDrawObjectFrame(5, 0);
  EXPECT_EQ(PixelAt(-3, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(3, 0, 0), kBlack);
  // With them every part binds its texture from the table; an index past
  // the table binds none.
  StartFrame();
  object.ownTextures = 1;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const uint8_t blue[4] = {0, 0, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  TextureStateReset();  // the texture was bound behind the cache's back
  object.textures.Push(name);
  object.parts[0].textureIndex1 = 0;
  object.parts[0].textureIndex2 = -1;
  object.parts[1].textureIndex1 = 3;
  object.parts[1].textureIndex2 = 9;
  SceneSetTextures(20, -1);  // not used by an object with its own textures
  SceneDrawObjectFrame(5, 0);
  EXPECT_EQ(PixelAt(-3, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(3, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ObjectDrawing, ATruncatedObjectDrawsNothingAndReadsNothingPast) {
  BuildTriangle(1, 0x0000FF);
  SceneTruncateObject(1);
  SceneDrawObjectFrame(1, 0);
  SceneDrawObject(1, 0, 3, 0.5, 1);
  EXPECT_EQ(PixelAt(0, 0, 0), kBlack);
  // An object whose runs give no triangle draws with a count of 0.
  testing::internal::CaptureStdout();
  SceneBeginObject(2);
  SceneAddVertex(0, 0, 0, 0, 0, 0x0000FF);
  SceneAddVertex(1, 1, 0, 0, 0, 0x0000FF);
  SceneEndObject();
  testing::internal::GetCapturedStdout();
  SceneDrawObjectFrame(2, 0);
  EXPECT_EQ(scene->objects[2].parts[0].drawList.count, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ObjectDrawing, SphereMappingIsSwitchedOffAfterTheDraw) {
  MakeSprite(10, 16, 16, 0x0000FF);
  BuildSquare(1, 0, 0, 0, 0x00FFFFFF);
  SceneSetTextures(10, -1);
  SceneSetSphereMapping(1);
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(PixelAt(0, 0, 0), kRed);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
}

}  // namespace
