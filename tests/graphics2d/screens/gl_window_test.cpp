/*
 * Tests the renderer's record and construction defaults, its shared viewport buffer, the texture
 * backup path, the whole-word extension match, and real window creation and closing. Window tests
 * need a display and begin with the log file deleted, so its whole text can be compared. Some
 * tests swap in a fake display or a GL entry-point lookup to steer the renderer down other paths,
 * and undo the swap before they finish.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "platform/display/display_fake.h"
#include "platform/window/window.h"
#include "runtime/log_file.h"
#include "tests/support/display_required.h"

namespace {

// The log is read in binary as one string, so line ends compare byte for byte.
std::string ReadLog() {
  std::ifstream in(LogFilePath().c_str(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(RendererRecords, StartValues) {
  SpriteRecord sprite;
  EXPECT_EQ(sprite.texture, 0u);
  EXPECT_EQ(sprite.width, 0);
  EXPECT_EQ(sprite.uExtent, 0.0f);
  ScreenRecord screen;
  EXPECT_EQ(screen.framebuffer, 0u);
  EXPECT_EQ(screen.depthBuffer, 0u);
  EXPECT_EQ(screen.savedBinding, -1);
  EXPECT_EQ(screen.width, 0);
  EXPECT_EQ(screen.height, 0);
  EXPECT_EQ(screen.sprite, -1);
  ColourCache colour;
  EXPECT_EQ(colour.r, -1.0f);
  EXPECT_EQ(colour.a, -1.0f);
  // After Reset every word of the cache holds 0x7F7F7F7F, not zero.
  GlStateCache cache;
  cache.Reset();
  for (int32_t word : cache.words) EXPECT_EQ(word, 0x7F7F7F7F);
}

TEST(RendererObject, ConstructionValues) {
  auto renderer = std::make_unique<OpenGLSorvanti>();
  for (int32_t id = 0; id < kSpriteIds; ++id) ASSERT_EQ(renderer->sprites[id].width, 0) << id;
  EXPECT_EQ(renderer->currentScreen, -1);
  for (int32_t slot : renderer->backgroundSlot) EXPECT_EQ(slot, -1);
  for (const ScreenRecord& screen : renderer->screens) EXPECT_EQ(screen.sprite, -1);
  EXPECT_EQ(renderer->clearColourEachFrame, 1);
  EXPECT_EQ(renderer->clearDepthOnce, 1);
  EXPECT_EQ(renderer->smoothing, 1);
  EXPECT_EQ(renderer->spriteColourKey, 0x8000FFu);
  EXPECT_EQ(renderer->fontColourKey, 0u);
  EXPECT_EQ(renderer->globalAlpha, 0.0f);
  EXPECT_EQ(renderer->window, 0u);
  EXPECT_EQ(renderer->glContext, 0u);
  EXPECT_EQ(renderer->batch.growStep, 128);
  EXPECT_EQ(renderer->batch.firstAllocation, 512);
  EXPECT_EQ(renderer->alphaCopy[65536], nullptr);
}

// GetViewport hands back the renderer's own array: both calls give the same address, and a later
// write shows through the first pointer.
TEST(RendererObject, ViewportQueryIsOneSharedBuffer) {
  auto renderer = std::make_unique<OpenGLSorvanti>();
  renderer->viewport[2] = 320;
  const int32_t* first = renderer->GetViewport();
  EXPECT_EQ(first[2], 320);
  renderer->viewport[2] = 100;
  const int32_t* second = renderer->GetViewport();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first[2], 100);
}

// The expected path is TMPDIR, then "/vtltxs", then lowercase hex, then ".bin". The hex part
// starts 7 characters past TMPDIR and is the total length less TMPDIR, 7 and 4.
TEST(RendererObject, BackupPathIsSharedAndClearedAtConstruction) {
  auto first = std::make_unique<OpenGLSorvanti>();
  DynString path = MakeTextureBackupPath(first.get());
  std::string text = path.c_str();
  std::string tmp = std::getenv("TMPDIR");
  EXPECT_EQ(text.rfind(tmp + "/vtltxs", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 4), ".bin");
  for (char c : text.substr(tmp.size() + 7, text.size() - tmp.size() - 11)) {
    EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c))) << text;
  }

  // A file left at the backup path is removed when a new renderer is built; an empty folder there
  // is removed when the renderer is destroyed.
  std::ofstream(text) << "old";
  auto second = std::make_unique<OpenGLSorvanti>();
  EXPECT_STREQ(MakeTextureBackupPath(second.get()).c_str(), path.c_str());
  EXPECT_NE(access(text.c_str(), F_OK), 0) << "a file at the backup path is removed";

  mkdir(text.c_str(), 0700);
  second.reset();
  EXPECT_NE(access(text.c_str(), F_OK), 0) << "an empty folder at the backup path is removed";
}

// Only a whole space-separated word matches. "GL_EXT_bgra_x" and "XGL_EXT_bgra" miss, a later
// exact word still hits, and empty or null text gives false.
TEST(GlExtensions, WholeWordRule) {
  struct Case {
    const char* text;
    const char* name;
    bool found;
  } cases[] = {
      {"GL_EXT_bgra", "GL_EXT_bgra", true},
      {"GL_A GL_EXT_bgra GL_B", "GL_EXT_bgra", true},
      {"GL_EXT_bgra_x GL_B", "GL_EXT_bgra", false},
      {"GL_EXT_bgra_x GL_EXT_bgra", "GL_EXT_bgra", true},
      {"XGL_EXT_bgra", "GL_EXT_bgra", false},
      {"", "GL_EXT_bgra", false},
      {nullptr, "GL_EXT_bgra", false},
  };
  for (const Case& c : cases) EXPECT_EQ(GlExtensionTextHas(c.text, c.name), c.found) << (c.text ? c.text : "null");
}

// SetUp deletes the log so each test reads only its own lines.
class GlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    LogDeleteFile();
  }
};

TEST_F(GlWindow, CreatesAHiddenWindowWithACurrentContext) {
  auto renderer = std::make_unique<OpenGLSorvanti>();
  ASSERT_TRUE(renderer->CreateGlWindow(1, 640, 480, 0, 60, 0));
  EXPECT_NE(renderer->window, 0u);
  EXPECT_NE(renderer->glContext, 0u);
  EXPECT_FALSE(PlatWindowVisible(renderer->window));
  EXPECT_STREQ(PlatWindowTitle(renderer->window), "Vantrel");
  EXPECT_EQ(renderer->windowWidth, 640);
  EXPECT_EQ(renderer->windowHeight, 480);
  EXPECT_EQ(renderer->bitsPerPixel, 24);
  EXPECT_EQ(renderer->fullScreen, 0);
  // The fifth argument, 60, is the frame limit: 1000 / 60 ms per frame.
  EXPECT_DOUBLE_EQ(renderer->frameTime, 1000.0 / 60);
  EXPECT_EQ(renderer->globalAlpha, 1.0f);
  EXPECT_NE(glGetString(GL_RENDERER), nullptr);
  EXPECT_FALSE(GlSoftwareWarningGiven()) << "a software rasteriser of Mesa is never warned about";

  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  // The texture-size line is built from the driver's own limit, so the exact text holds on any
  // driver; the lines must appear in this order.
  std::string expected = "WIN32 init video\nget accurate timer - 1st call\nflip - 1st call\nBGRA ext supported\n"
                         "Texture size limit: " + std::to_string(maxTexture) + "\ninit fbo\n2D VP\nGLSV init [OK]\n";
  EXPECT_EQ(ReadLog(), expected);
  EXPECT_EQ(renderer->bgraReadBack, 1);
  EXPECT_NE(gl.glGenFramebuffersEXT, nullptr);
  EXPECT_EQ(gl.framebufferAvailable, 1);

  // Closing zeroes the window handle and its size.
  renderer->CloseGlWindow();
  EXPECT_EQ(renderer->window, 0u);
  EXPECT_EQ(renderer->windowWidth, 0);
  EXPECT_EQ(renderer->windowHeight, 0);
}

TEST_F(GlWindow, MissingEntryPointsAreLoggedAndLeftNull) {
  // A lookup that finds nothing makes every entry point fail. Each failure is logged and left
  // null, framebuffer objects are turned off, and the window is still created.
  GlSetProcLookup([](const char*) -> void* { return nullptr; });
  auto renderer = std::make_unique<OpenGLSorvanti>();
  ASSERT_TRUE(renderer->CreateGlWindow(1, 320, 200, 0, 0, 0));
  // The default lookup is restored straight after creation, so later tests load real entry points.
  GlSetProcLookup(nullptr);
  std::string log = ReadLog();
  EXPECT_NE(log.find("ext: glGenFramebuffersEXT                  [FAILED]"), std::string::npos) << log;
  EXPECT_NE(log.find("[FAILED]can't use framebuffer object\n"), std::string::npos) << log;
  EXPECT_EQ(gl.glGenFramebuffersEXT, nullptr);
  EXPECT_EQ(gl.framebufferAvailable, 0);
  // A frame limit of 0 falls back to frames of 2 ms.
  EXPECT_DOUBLE_EQ(renderer->frameTime, 2.0) << "no frame-rate limit gives frames of 2 ms";
}

TEST_F(GlWindow, MultisampledWindowReplacesTheFirst) {
  auto renderer = std::make_unique<OpenGLSorvanti>();
  // A last argument of 8 still gives a working context and the full init log.
  ASSERT_TRUE(renderer->CreateGlWindow(1, 320, 240, 0, 60, 8));
  EXPECT_NE(renderer->window, 0u);
  EXPECT_EQ(renderer->windowWidth, 320);
  EXPECT_NE(glGetString(GL_VERSION), nullptr);
  EXPECT_NE(ReadLog().find("GLSV init [OK]\n"), std::string::npos);
}

TEST_F(GlWindow, ClosingAFullScreenWindowTakesItOffTheScreenFirst) {
  auto renderer = std::make_unique<OpenGLSorvanti>();
  ASSERT_TRUE(renderer->CreateGlWindow(1, 320, 240, 0, 60, 0));
  DisplayFake fake;
  fake.modes = {{320, 240, 24}};
  fake.desktop = fake.current = {640, 480, 24};
  fake.workArea = {0, 0, 640, 480};
  // The fake is installed after creation, so only the mode change and the close go through it.
  DisplayFakeInstall(&fake);
  ASSERT_TRUE(renderer->SetScreenMode(320, 240, 0, 1));
  // Clearing the calls here leaves only the close sequence to compare.
  fake.calls.clear();
  renderer->CloseGlWindow();
  // Withdrawn before leaving full screen; the desktop still gets its half second.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"withdraw", "leave", "settle 500", "windowed 160,120 320x240"}));
  DisplayFakeRemove();
  EXPECT_EQ(renderer->window, 0u);
  // A windowed window is closed as before.
  ASSERT_TRUE(renderer->CreateGlWindow(1, 320, 240, 0, 60, 0));
  // For a window that never went full screen, closing makes just the one windowed call.
  DisplayFakeInstall(&fake);
  fake.calls.clear();
  renderer->CloseGlWindow();
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"windowed 160,120 320x240"}));
  DisplayFakeRemove();
}

TEST_F(GlWindow, DestroyingTheRendererClosesItsWindow) {
  auto renderer = std::make_unique<OpenGLSorvanti>();
  ASSERT_TRUE(renderer->CreateGlWindow(1, 320, 240, 0, 60, 0));
  uintptr_t window = renderer->window;
  renderer.reset();
  // Once the renderer is destroyed, the old handle reports an empty title.
  EXPECT_STREQ(PlatWindowTitle(window), "") << "the window is gone";
}

}  // namespace
