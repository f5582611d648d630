/*
 * Checks the renderer's frame-time and depth-clear state without a window, then changes screen
 * mode through a fake display that records each call it gets. The last test needs a real display
 * and skips without one. It hands the renderer to the engine state so the screen-mode command can
 * reach it.
 */
#include <gtest/gtest.h>

#include "graphics2d/screens/display_mode.h"
#include "graphics2d/renderer.h"
#include "graphics2d/renderer_registration.h"
#include "platform/display/display_fake.h"
#include "runtime/engine_state.h"
#include "tests/support/display_required.h"

namespace {

TEST(FramePresent, FrameLimitSetsTheFrameTime) {
  OpenGLSorvanti r;
  r.SetFrameLimit(30, 1);
  EXPECT_DOUBLE_EQ(r.frameTime, 1000.0 / 30);
  r.SetFrameLimit(0, 0);
  EXPECT_DOUBLE_EQ(r.frameTime, 2.0);
}

// With a background in slot 0, ClearOrDrawBackground leaves clearDepthOnce at 1; with slot 0 at -1
// it drops it to 0.
TEST(FramePresent, DepthIsClearedOnceAndNotUnderABackground) {
  OpenGLSorvanti r;
  r.backgroundSlot[0] = 5;  // a background: the depth buffer is left alone
  r.ClearOrDrawBackground();
  EXPECT_EQ(r.clearDepthOnce, 1);
  r.backgroundSlot[0] = -1;
  r.ClearOrDrawBackground();
  EXPECT_EQ(r.clearDepthOnce, 0);
}

TEST(FramePresent, ScreenModeCommandShowsFiveFramesInTheNewMode) {
  REQUIRE_DISPLAY();
  DisplayFake fake;
  fake.modes = {{640, 480, 24}, {800, 480, 24}};
  fake.desktop = fake.current = {800, 480, 24};
  fake.workArea = {0, 0, 800, 480};
  DisplayFakeInstall(&fake);
  RendererRegister();
  EngineState& e = Engine();
  OpenGLSorvanti* r = new OpenGLSorvanti();
  e.renderer = r;
  ASSERT_TRUE(r->CreateGlWindow(0, 640, 480, 0, 0, 0));
  int32_t frames = e.frameCounter;

  // The change goes windowed at 0,0 first, then enters the mode, then goes full screen, and shows
  // exactly five frames on the way.
  GfxSetScreenMode(800, 480, 1);
  EXPECT_EQ(e.frameCounter, frames + 5);
  EXPECT_EQ(e.fullScreen, 1);
  EXPECT_EQ(e.windowWidth, 800);
  EXPECT_EQ(e.windowHeight, 480);
  EXPECT_EQ(r->fullScreen, 1);
  EXPECT_EQ(e.mainWindow, r->window);
  EXPECT_EQ(fake.calls,
            (std::vector<std::string>{"windowed 0,0 800x480", "enter 800x480x0", "fullscreen 800x480"}));

  // The engine is cleared before the renderer is deleted, so it never holds a freed pointer.
  e.renderer = nullptr;
  delete r;
  DisplayFakeRemove();
}

}  // namespace
