// A 3D frame under Xvfb with the camera on the z axis looking at the origin,
// and helpers to build small objects and read where points land on screen.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "gl_scene_fixture.h"
#include "graphics2d/gl_entry_points.h"
#include "scene3d/commands/scene_build_commands.h"
#include "scene3d/commands/scene_camera_commands.h"
#include "scene3d/commands/scene_frame_commands.h"

class SceneDrawTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    savedEntries = gl;
    StartFrame();
  }
  void TearDown() override {
    gl = savedEntries;
    GlSceneTest::TearDown();
  }

  // A black window, a perspective frame of 60 degrees from 1 to 100, the
  // camera at (0, 0, 10) looking at the origin.
  static void StartFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SceneBegin(1, 100, 60);
    SceneSetCamera(0, 0, 10, 0, 0, 0);
  }

  struct ScreenPoint {
    int32_t x, y;
  };
  static ScreenPoint Screen(double x, double y, double z) {
    double sx = -1, sy = -1, depth = 0;
    SceneProjectToScreen(x, y, z, sx, sy, depth);
    return {static_cast<int32_t>(sx), static_cast<int32_t>(sy)};
  }
  static uint32_t PixelAt(double x, double y, double z) {
    const ScreenPoint p = Screen(x, y, z);
    return WindowPixel(p.x, p.y);
  }
  static uint32_t Channel(uint32_t pixel, int n) { return (pixel >> (8 * n)) & 0xFF; }

  // A square of side 2 centred on (cx, cy, z) as a strip whose corners turn
  // clockwise seen from +z (its front, by this library's normals), or
  // counter-clockwise when reversed; one colour word for every corner.
  static void BuildSquare(int32_t id, double cx, double cy, double z, int32_t colour, bool reversed = false) {
    testing::internal::CaptureStdout();
    SceneBeginObject(id);
    const double xs[4] = {-1, -1, 1, 1}, ys[4] = {-1, 1, -1, 1};
    for (int i = 0; i < 4; ++i) {
      const double x = reversed ? ys[i] : xs[i], y = reversed ? xs[i] : ys[i];
      SceneAddVertex(cx + x, cy + y, z, (x + 1) / 4, (y + 1) / 4, colour);
    }
    SceneEndObject();
    testing::internal::GetCapturedStdout();
  }

  static std::vector<uint32_t> WholeWindow() {
    std::vector<uint32_t> pixels(static_cast<size_t>(W) * H);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  GlEntryPoints savedEntries;
};
