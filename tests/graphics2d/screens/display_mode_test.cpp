/*
 * Checks OpenGLSorvanti::SetScreenMode and LeaveFullScreen against DisplayFake, which records each
 * display request as a string in fake.calls. The fixture installs the fake before it makes the
 * renderer, then gives the renderer a nonzero window at 640 x 480 and 24 bits. Each test sets the
 * listed modes, desktop and work area, then compares the exact call sequence and the fullScreen
 * and size fields. ErrorLog.txt is counted before and after a call to see whether a failure was
 * logged.
 */
#include "graphics2d/screens/display_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics2d/renderer.h"
#include "platform/display/display_fake.h"

namespace {

using Calls = std::vector<std::string>;

std::string ReadLog() {
  // The same TMPDIR-or-/tmp folder the log is written to.
  const char* tmp = std::getenv("TMPDIR");
  std::ifstream in(std::string(tmp ? tmp : "/tmp") + "/ErrorLog.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Each search starts one past the last hit, so overlapping matches count.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A renderer with no real window, in front of a recording display.
class DisplayMode : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.modes = {{640, 480, 24}, {800, 480, 24}};
    fake.desktop = {800, 480, 24};
    fake.current = fake.desktop;
    fake.workArea = {0, 0, 800, 480};
    DisplayFakeInstall(&fake);
    r = new OpenGLSorvanti();
    // A nonzero window makes the mode code act on a window; TearDown sets it back to zero before
    // deleting the renderer.
    r->window = 1;
    r->windowWidth = 640;
    r->windowHeight = 480;
    r->bitsPerPixel = 24;
  }
  void TearDown() override {
    r->window = 0;
    delete r;
    DisplayFakeRemove();
  }
  DisplayFake fake;
  OpenGLSorvanti* r = nullptr;
};

TEST_F(DisplayMode, FullScreenAtAListedModeOfExactlyTheSize) {
  size_t before = Count(ReadLog(), "No Fullscreen Mode available");
  EXPECT_TRUE(r->SetScreenMode(800, 480, 0, 1));
  // The work area is 800 x 480, so the window centres at 0,0, and a depth of 0 is passed on as 0.
  EXPECT_EQ(fake.calls, (Calls{"windowed 0,0 800x480", "enter 800x480x0", "fullscreen 800x480"}));
  EXPECT_EQ(r->fullScreen, 1);
  EXPECT_EQ(r->windowWidth, 800);
  EXPECT_EQ(r->windowHeight, 480);
  EXPECT_EQ(Count(ReadLog(), "No Fullscreen Mode available"), before);
  // The logical screen follows the window again.
  EXPECT_EQ(r->logicalWidth, 800);
  EXPECT_EQ(r->logicalHeight, 480);
}

TEST_F(DisplayMode, NoExactModeFallsBackToACentredWindowOnce) {
  fake.modes = {{1024, 768, 24}};
  fake.desktop = fake.current = {1024, 768, 24};
  fake.workArea = {0, 0, 1024, 768};
  size_t before = Count(ReadLog(), "No Fullscreen Mode available\n");
  // (1024 - 800) / 2 = 112 and (768 - 480) / 2 = 144. No listed mode matches, so the call beeps,
  // logs one line, stays windowed and returns false.
  EXPECT_FALSE(r->SetScreenMode(800, 480, 0, 1));
  // The display is never asked for a mode it does not list.
  EXPECT_EQ(fake.calls, (Calls{"windowed 112,144 800x480", "beep", "windowed 112,144 800x480"}));
  EXPECT_EQ(r->fullScreen, 0);
  EXPECT_EQ(Count(ReadLog(), "No Fullscreen Mode available\n"), before + 1);
}

TEST_F(DisplayMode, AModeChangeTheSystemOnlyClaimsIsRefused) {
  fake.modes = {{1024, 768, 24}, {800, 480, 24}};
  fake.desktop = fake.current = {1024, 768, 24};
  fake.workArea = {0, 0, 1024, 768};
  // The fake accepts the change but leaves the mode as it was, so the renderer leaves it, beeps
  // and falls back to the centred window.
  fake.modeChangeTakesEffect = false;
  EXPECT_FALSE(r->SetScreenMode(800, 480, 0, 1));
  EXPECT_EQ(fake.calls, (Calls{"windowed 112,144 800x480", "enter 800x480x0", "leave", "beep",
                               "windowed 112,144 800x480"}));
  EXPECT_EQ(r->fullScreen, 0);
}

TEST_F(DisplayMode, AColourDepthOtherThanTheDesktopsIsTriedFirstThenDropped) {
  fake.modes = {{800, 480, 24}};
  EXPECT_TRUE(r->SetScreenMode(800, 480, 16, 1));
  // Only a 24-bit mode of this size is listed, so the 16-bit request enters with depth 0.
  EXPECT_EQ(fake.calls, (Calls{"windowed 0,0 800x480", "enter 800x480x0", "fullscreen 800x480"}));
  fake.calls.clear();
  fake.modes = {{800, 480, 16}, {800, 480, 24}};
  // Size 0 keeps the current 800 x 480. Being in full screen already, the renderer leaves and
  // settles first, then enters the 16-bit mode.
  EXPECT_TRUE(r->SetScreenMode(0, 0, 16, 1));
  EXPECT_EQ(fake.calls,
            (Calls{"leave", "settle 500", "windowed 0,0 800x480", "enter 800x480x16", "fullscreen 800x480"}));
}

TEST_F(DisplayMode, LeavingFullScreenWaitsForTheDesktopEvenWithNothingToRestore) {
  ASSERT_TRUE(r->SetScreenMode(800, 480, 0, 1));
  fake.calls.clear();
  EXPECT_TRUE(r->SetScreenMode(640, 480, 0, 0));
  // In the 800 x 480 work area, (800 - 640) / 2 = 80 and (480 - 480) / 2 = 0.
  EXPECT_EQ(fake.calls, (Calls{"leave", "settle 500", "windowed 80,0 640x480", "windowed 80,0 640x480"}));
  EXPECT_EQ(r->fullScreen, 0);
}

TEST_F(DisplayMode, WindowIsCentredInTheWorkAreaWithItsOrigin) {
  // The work area is x, y, width, height: x = (1920 - 640) / 2 = 640 and y = 40 + (1040 - 480) / 2
  // = 320.
  fake.workArea = {0, 40, 1920, 1040};
  EXPECT_TRUE(r->SetScreenMode(0, 0, 0, 0));  // keeps 640 x 480, only re-centres
  EXPECT_EQ(fake.calls, (Calls{"windowed 640,320 640x480", "windowed 640,320 640x480"}));
  EXPECT_EQ(r->windowWidth, 640);
  EXPECT_EQ(r->windowHeight, 480);
  EXPECT_EQ(r->bitsPerPixel, 24);
}

TEST_F(DisplayMode, CentringRoundsHalvesTowardZero) {
  // (101 - 40) / 2 = 30.5 and (51 - 20) / 2 = 15.5 both drop their halves.
  PlatRect c = CentredClientRect({10, 20, 101, 51}, 40, 20);
  EXPECT_EQ(c.x, 10 + 30);
  EXPECT_EQ(c.y, 20 + 15);
  // A client larger than the area gives negative offsets: -160 / 2 and -80 / 2.
  c = CentredClientRect({0, 0, 640, 400}, 800, 480);  // larger than the area
  EXPECT_EQ(c.x, -80);
  EXPECT_EQ(c.y, -40);
}

TEST_F(DisplayMode, LeaveFullScreenRestoresTheDesktopAndHides) {
  ASSERT_TRUE(r->SetScreenMode(800, 480, 0, 1));
  fake.calls.clear();
  EXPECT_TRUE(r->LeaveFullScreen());
  EXPECT_EQ(fake.calls, (Calls{"leave", "hide"}));
  EXPECT_EQ(r->fullScreen, 0);
  fake.calls.clear();
  // Already windowed, a second call only hides the window and still returns true.
  EXPECT_TRUE(r->LeaveFullScreen());
  EXPECT_EQ(fake.calls, (Calls{"hide"}));
}

}  // namespace
