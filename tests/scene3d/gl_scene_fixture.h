// A scene on a renderer with an 800 x 480 window under Xvfb, as engine
// start-up pairs them, for the parts of the 3D library that call GL. The
// engine's scene pointer names it while a test runs; the 3D commands' state
// and colour record start fresh.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "runtime/engine_state.h"
#include "scene3d/scene.h"
#include "scene3d/scene_colour.h"
#include "scene3d/commands/scene_command_state.h"
#include "tests/graphics2d/gl_renderer_fixture.h"

class GlSceneTest : public GlRendererTest {
 protected:
  void SetUp() override {
    GlRendererTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SceneCommandsInit();
    SceneColour() = ColourCache{};
    scene = std::make_unique<Sorvanti3D>(r.get());
    Engine().scene = scene.get();
  }
  void TearDown() override {
    Engine().scene = nullptr;
    scene.reset();
    GlRendererTest::TearDown();
  }
  static void GlMatrix(GLenum which, float m[16]) { glGetFloatv(which, m); }
  static void ExpectMatrix(const float* got, const float* want, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "element " << i;
  }
  std::unique_ptr<Sorvanti3D> scene;
};
