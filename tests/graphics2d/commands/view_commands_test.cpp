#include "graphics2d/commands/view_commands.h"

#include <gtest/gtest.h>

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"

namespace {

TEST(ViewCommands, ViewportInVirtualUnitsWhileTheVirtualResolutionIsOn) {
  EngineState& e = Engine();
  OpenGLSorvanti r;
  r.windowWidth = 1024;
  r.windowHeight = 768;
  e.renderer = &r;
  GfxSetViewport(0, 0, 0, 0);  // off: the whole window
  EXPECT_EQ(r.viewport[2], 1024);
  EXPECT_EQ(r.viewport[3], 768);

  e.virtualScale = 1.5f;
  e.virtualOffsetX = 12;
  e.virtualOffsetY = 24;
  e.virtualWidth = 640;
  e.virtualHeight = 480;
  GfxSetViewport(5, 7, 11, 3);
  const int32_t* v = r.viewport;
  EXPECT_EQ(v[0], 7 + 12);  // trunc(5 x 1.5) + offset
  EXPECT_EQ(v[1], 10 + 24);
  EXPECT_EQ(v[2], 16);
  EXPECT_EQ(v[3], 4);
  GfxSetViewport(0, 0, 0, 0);  // the whole virtual area
  EXPECT_EQ(v[0], 12);
  EXPECT_EQ(v[1], 24);
  EXPECT_EQ(v[2], 960);
  EXPECT_EQ(v[3], 720);

  // Drawing into a screen: the values pass unchanged.
  CommandScreen() = 2;
  GfxSetViewport(5, 7, 11, 3);
  EXPECT_EQ(v[0], 5);
  EXPECT_EQ(v[2], 11);
  CommandScreen() = -1;
  e.virtualScale = 0.0f;
  e.renderer = nullptr;
}

}  // namespace
