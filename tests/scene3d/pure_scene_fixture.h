// A scene made with a renderer that has no window: for the parts of the 3D
// library that need no GL context (the object table, the transform stack,
// the camera's and the projection's arithmetic). The engine's renderer and
// scene pointers name them while a test runs.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "scene3d/scene.h"
#include "scene3d/commands/scene_command_state.h"

class PureSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneCommandsInit();
    renderer = std::make_unique<OpenGLSorvanti>();
    scene = std::make_unique<Sorvanti3D>(renderer.get());
    Engine().renderer = renderer.get();
    Engine().scene = scene.get();
  }
  void TearDown() override {
    Engine().scene = nullptr;
    Engine().renderer = nullptr;
    scene.reset();
    renderer.reset();
  }
  std::unique_ptr<OpenGLSorvanti> renderer;
  std::unique_ptr<Sorvanti3D> scene;
};
