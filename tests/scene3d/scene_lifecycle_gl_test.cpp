// The scene's life under Xvfb: the GL objects its records and parts own are
// given back exactly once, moving parts keeps them alive, and the engine
// starts and ends with the real scene, which outlives the GL context.
#include <gtest/gtest.h>

#include "gl_scene_fixture.h"
#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer_registration.h"
#include "graphics2d/sprites/texture_state.h"
#include "platform/window/window.h"
#include "runtime/engine_end.h"
#include "runtime/engine_start.h"
#include "runtime/services/renderer_service.h"
#include "runtime/services/scene_service.h"
#include "scene3d/scene_gl_names.h"
#include "scene3d/scene_registration.h"
#include "tests/support/display_required.h"

namespace {

using SceneLifecycle = GlSceneTest;

using IsBufferProc = GLboolean (*)(GLuint);

uint32_t NewTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  TextureBind(name);
  TextureBind(0);
  return name;
}

uint32_t NewBuffer() {
  GLuint name = 0;
  gl.glGenBuffersARB(1, &name);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, name);
  gl.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  return name;
}

TEST_F(SceneLifecycle, OwnedGlObjectsGoWithTheSceneExactlyOnce) {
  ASSERT_NE(gl.glGenBuffersARB, nullptr);
  auto isBuffer = reinterpret_cast<IsBufferProc>(PlatGlProcAddress("glIsBufferARB"));
  ASSERT_NE(isBuffer, nullptr);

  const uint32_t spare = NewTexture();  // not the scene's: it stays
  SceneObject& object = scene->objects[3];
  object.used = 1;
  object.ownTextures = 1;
  const uint32_t own[2] = {NewTexture(), NewTexture()};
  object.textures.Push(own[0]);
  object.textures.Push(own[1]);
  uint32_t buffers[4];
  for (int p = 0; p < 4; ++p) {
    // Each push beyond the first grows the part list (step 1): the parts move.
    MeshObjectX& part = object.parts.Push(MeshObjectX());
    part.staticBuffer = buffers[p] = NewBuffer();
  }
  const uint32_t ramp = NewTexture();
  object.parts[2].shadeTexture = ramp;
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(object.parts[p].staticBuffer, buffers[p]);
    EXPECT_TRUE(isBuffer(buffers[p])) << p;
  }
  EXPECT_TRUE(glIsTexture(ramp));

  // Scaling gives up the static buffer, whose content no longer fits.
  Sorvanti3D::ScaleMesh(object.parts[1], 2, 2, 2);
  EXPECT_EQ(object.parts[1].staticBuffer, 0u);
  EXPECT_FALSE(isBuffer(buffers[1]));

  scene.reset();
  Engine().scene = nullptr;
  EXPECT_FALSE(glIsTexture(own[0]));
  EXPECT_FALSE(glIsTexture(own[1]));
  EXPECT_FALSE(glIsTexture(ramp));
  for (int p = 0; p < 4; ++p) EXPECT_FALSE(isBuffer(buffers[p])) << p;
  EXPECT_TRUE(glIsTexture(spare));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneLifecycle, UsingAnEmptyShaderSlotAndDeselecting) {
  ASSERT_NE(gl.glUseProgramObjectARB, nullptr);
  scene->UseShader(7);
  EXPECT_EQ(scene->currentShader, 7);
  scene->UseShader(255);
  EXPECT_EQ(scene->currentShader, -1);
  scene->UseShader(7);
  scene->UseShader(-1);
  EXPECT_EQ(scene->currentShader, -1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(SceneEngine, TheEngineStartsAndEndsWithTheRealScene) {
  REQUIRE_DISPLAY();
  RendererRegister();
  SceneRegister();
  ProjectDefaults();
  EngineInit(1, 10, "Mo_Tarvu");
  EngineState& e = Engine();
  ASSERT_NE(e.scene, nullptr);
  ASSERT_NE(e.renderer, nullptr);
  EXPECT_EQ(e.renderer->scene, e.scene);
  EXPECT_EQ(e.scene->renderer, e.renderer);
  // An object that owns GL objects when the renderer and its context go first.
  SceneObject& object = e.scene->objects[0];
  object.used = 1;
  object.textures.Push(NewTexture());
  MeshObjectX& part = object.parts.Push(MeshObjectX());
  if (gl.glGenBuffersARB) part.staticBuffer = NewBuffer();
  EngineShutdown();
  EXPECT_EQ(e.scene, nullptr);
  EXPECT_EQ(e.renderer, nullptr);
  EXPECT_FALSE(SceneGlAvailable());
  RendererServiceSet(nullptr);
  SceneServiceSet(nullptr);
}

}  // namespace
