// Off-screen screens: texture sizes and free ids, drawing into a screen and
// then drawing its sprite, and the paths a driver without framebuffer objects
// or without a 32-bit depth buffer takes, reached through the entry-point lookup.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/graphics2d/gl_renderer_fixture.h"
#include "graphics2d/gl_entry_points.h"
#include "graphics2d/images/image_buffer.h"
#include "graphics2d/commands/view_commands.h"
#include "platform/window/window.h"

namespace {

using OffscreenScreen = GlRendererTest;

TEST_F(OffscreenScreen, TextureSizesAndFreeIds) {
  EXPECT_EQ(r->FindFreeScreenId(), 31);
  ASSERT_EQ(ScreenCreate(31, 100, 100, 60), 1);
  const SpriteRecord& s = r->sprites[100];
  EXPECT_EQ(s.textureWidth, 128);
  EXPECT_EQ(s.textureHeight, 64);
  EXPECT_EQ(s.width, 100);
  EXPECT_EQ(s.height, 60);
  EXPECT_FLOAT_EQ(s.uExtent, 0.78125f);
  EXPECT_FLOAT_EQ(s.vExtent, 0.9375f);
  ASSERT_EQ(ScreenCreate(30, 101, 1, 1), 1);
  EXPECT_EQ(r->sprites[101].textureWidth, 16);
  EXPECT_FLOAT_EQ(r->sprites[101].uExtent, 0.0625f);
  EXPECT_FLOAT_EQ(r->sprites[101].vExtent, 0.0625f);
  EXPECT_EQ(ScreenFreeId(), 29);
  // Numbers outside 0..31 change nothing; no sprite or no size frees the screen.
  EXPECT_EQ(ScreenCreate(32, 102, 10, 10), 0);
  EXPECT_EQ(ScreenCreate(-1, 102, 10, 10), 0);
  EXPECT_EQ(r->sprites[102].width, 0);
  EXPECT_EQ(ScreenCreate(30, -1, 0, 0), 0);
  EXPECT_EQ(ScreenFreeId(), 30);

  // UseScreen sets the view to the picture; ScreenUse widens it to the whole target.
  r->UseScreen(31);
  EXPECT_EQ(r->GetViewport()[2], 100);
  EXPECT_EQ(r->GetViewport()[3], 60);
  r->EndScreen();
  EXPECT_EQ(r->currentScreen, -1);
}

TEST_F(OffscreenScreen, FollowsItsSpriteToANewPicture) {
  ASSERT_EQ(ScreenCreate(5, 210, 40, 30), 1);
  ImageBuffer picture;
  picture.Resize(20, 10);
  std::memset(picture.pixels, 0xFF, static_cast<size_t>(20 * 10 * 4));
  ASSERT_TRUE(r->CreateSpriteFromImage(210, picture, -1, false));
  EXPECT_EQ(r->screens[5].sprite, 210);
  EXPECT_EQ(r->screens[5].width, 32);
  EXPECT_EQ(r->screens[5].height, 16);
  ScreenUse(5);
  EXPECT_EQ(GlGetColourAttachmentName(), static_cast<int32_t>(r->sprites[210].texture));
  ScreenUse(-1);
}

TEST_F(OffscreenScreen, DrawnIntoThenDrawn) {
  ASSERT_EQ(ScreenCreate(0, 200, 40, 30), 1);
  ScreenUse(0);
  EXPECT_EQ(r->currentScreen, 0);
  int32_t w = 0, h = 0;
  GfxGetScreenSizeInt(w, h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  r->DrawFilledRect(0, 0, 40, 30, 0x0000FF);
  r->DrawFilledRect(2, 3, 1, 1, 0x00FF00);
  EXPECT_EQ(r->ReadScreenPixel(2, 3), 0x00FF00u);
  EXPECT_EQ(r->ReadScreenPixel(39, 29), 0x0000FFu);
  // Nothing of it reached the back buffer.
  EXPECT_EQ(WindowPixel(2, 3) & 0xFFFFFF, 0u);
  ScreenUse(-1);
  EXPECT_EQ(r->currentScreen, -1);
  r->DrawSprite(200, 100, 50);
  EXPECT_EQ(WindowPixel(102, 53) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(WindowPixel(100, 50) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(WindowPixel(139, 79) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(WindowPixel(140, 80) & 0xFFFFFF, 0u);

  // Using the screen again ends and binds it without the rebind refusal.
  ScreenUse(0);
  ScreenUse(0);
  EXPECT_EQ(r->currentScreen, 0);
  EXPECT_NE(GlGetFramebufferBinding(), 0);
  EXPECT_EQ(GlGetColourAttachmentName(), static_cast<int32_t>(r->sprites[200].texture));
  // A shown frame ends the screen.
  r->ShowScreen(nullptr);
  EXPECT_EQ(r->currentScreen, -1);
  EXPECT_EQ(GlGetFramebufferBinding(), 0);
}

TEST_F(OffscreenScreen, ACollisionAfterRedrawingSeesTheNewAlpha) {
  ASSERT_EQ(ScreenCreate(1, 300, 8, 8), 1);
  MakeSprite(301, 8, 8, 0xFFFFFF);
  EXPECT_FALSE(r->SpriteCollide(300, 301, 0, 0, 0, 0));  // the screen starts transparent
  ScreenUse(1);
  r->DrawFilledRect(0, 0, 8, 8, 0xFFFFFF);
  ScreenUse(-1);
  EXPECT_TRUE(r->SpriteCollide(300, 301, 0, 0, 0, 0));
}

TEST_F(OffscreenScreen, ABoundRecordRefusesASecondBindAndEndRestoresTheBinding) {
  ASSERT_EQ(ScreenCreate(4, 400, 16, 16), 1);
  ScreenRecord& record = r->screens[4];
  EXPECT_EQ(record.End(), 0);  // not bound
  ASSERT_EQ(record.Bind(), 1);
  EXPECT_EQ(GlGetFramebufferBinding(), static_cast<int32_t>(record.framebuffer));
  EXPECT_EQ(record.Bind(), 0);
  EXPECT_EQ(record.End(), 1);
  EXPECT_EQ(GlGetFramebufferBinding(), 0);
  // A record of no size is refused.
  ScreenRecord empty;
  EXPECT_EQ(empty.Create(0, 5, r->sprites[400].texture, 1), 0);
  EXPECT_EQ(empty.framebuffer, 0u);
}

void* NoFramebufferLookup(const char* name) {
  if (std::strcmp(name, "glGenFramebuffersEXT") == 0) return nullptr;
  return PlatGlProcAddress(name);
}

TEST_F(OffscreenScreen, WithoutFramebufferObjectsScreensStayFreeAndReadBackStillWorks) {
  MakeSprite(7, 5, 3, 0x336699);
  GlSetProcLookup(NoFramebufferLookup);
  GlLoadFramebufferEntryPoints();
  GlSetProcLookup(nullptr);
  ASSERT_EQ(gl.framebufferAvailable, 0);
  EXPECT_EQ(ScreenCreate(3, 8, 20, 20), 0);
  EXPECT_EQ(r->sprites[8].width, 20);  // the blank picture is there, the screen is not
  EXPECT_EQ(ScreenFreeId(), 31);
  ScreenUse(3);
  EXPECT_EQ(r->currentScreen, -1);
  // Read-back falls back to the texture itself: never a blank picture.
  ImageBuffer back;
  ASSERT_TRUE(r->ReadSpritePixels(7, back));
  ASSERT_EQ(back.width, 5);
  EXPECT_EQ(back.Pixel(4, 2)[0], 0x99);
  EXPECT_EQ(back.Pixel(0, 0)[2], 0x33);
  EXPECT_EQ(back.Pixel(0, 0)[3], 255);
  GlLoadFramebufferEntryPoints();
}

PFNGLRENDERBUFFERSTORAGEEXTPROC realStorage = nullptr;
int storageCalls = 0;
void APIENTRY NoDeepDepth(GLenum target, GLenum format, GLsizei w, GLsizei h) {
  ++storageCalls;
  // Refused formats raise GL_INVALID_ENUM, as a driver does.
  if (format == GL_DEPTH24_STENCIL8_EXT || format == GL_DEPTH_COMPONENT32 || format == GL_DEPTH_COMPONENT24)
    format = GL_RGBA8 + 0x7777;
  realStorage(target, format, w, h);
}
void* NoDeepDepthLookup(const char* name) {
  if (std::strcmp(name, "glRenderbufferStorageEXT") == 0) {
    realStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEEXTPROC>(PlatGlProcAddress(name));
    return reinterpret_cast<void*>(&NoDeepDepth);
  }
  return PlatGlProcAddress(name);
}

TEST_F(OffscreenScreen, RefusedDepthFormatsFallBackTo16Bits) {
  GlSetProcLookup(NoDeepDepthLookup);
  GlLoadFramebufferEntryPoints();
  GlSetProcLookup(nullptr);
  ASSERT_EQ(ScreenCreate(2, 9, 16, 16), 1);
  // The packed depth and stencil format first, where the driver names it.
  EXPECT_EQ(storageCalls, GlHasExtension("GL_EXT_packed_depth_stencil") ? 4 : 3);
  ScreenUse(2);
  r->DrawFilledRect(0, 0, 1, 1, 0x00FF00);
  EXPECT_EQ(r->ReadScreenPixel(0, 0), 0x00FF00u);
  ScreenUse(-1);
  GlLoadFramebufferEntryPoints();
}

}  // namespace
