// Off-screen screens: drawing targets backed by a sprite's texture through a
// framebuffer object, or, when the framebuffer cannot be bound, emulated by
// copying between the back buffer and the sprite.
#include <GL/gl.h>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/sprite_table.h"
#include "graphics2d/state_reset.h"
#include "graphics2d/sprites/texture_layout.h"

namespace {

// The back-buffer region hidden under an emulated screen.
constexpr int32_t kScreenScratchSprite = 65503;
int32_t savedOrientation = 0;

}  // namespace

void ScreensStateReset() { savedOrientation = 0; }

int32_t OpenGLSorvanti::FindFreeScreenId() const {
  for (int32_t n = kScreenCount - 1; n >= 0; --n) {
    if (screens[n].width == 0 || screens[n].sprite < 0) return n;
  }
  return -1;
}

uint8_t OpenGLSorvanti::CreateScreen(uint32_t n, int32_t sprite, int32_t w, int32_t h) {
  if (n >= static_cast<uint32_t>(kScreenCount)) return 0;
  EndScreen();
  screens[n].Release();
  if (sprite >= 0) DeleteSprite(sprite);
  if (w < 1 || h < 1 || sprite < 0 || sprite >= kSpriteIds || !ImageSizeAcceptable(w, h)) return 0;
  const int32_t texW = TextureSideFor(w), texH = TextureSideFor(h);
  ImageBuffer blank;
  blank.Resize(texW, texH);
  SpriteRecord& r = sprites[sprite];
  if (!TextureCreateFromImage(blank, 0, 0, texW, texH, r.texture, nullptr, false, false)) return 0;
  r.textureWidth = static_cast<int16_t>(texW);
  r.textureHeight = static_cast<int16_t>(texH);
  r.width = static_cast<int16_t>(w);
  r.height = static_cast<int16_t>(h);
  r.uExtent = static_cast<float>(w) / static_cast<float>(texW);
  r.vExtent = static_cast<float>(h) / static_cast<float>(texH);
  if (!screens[n].Create(texW, texH, r.texture, 1)) return 0;
  screens[n].sprite = sprite;
  currentScreen = -1;
  SetViewport2D(0, 0, 0, 0, 1.0f);
  return 1;
}

void OpenGLSorvanti::UseScreen(uint32_t n) {
  if (currentScreen >= 0) EndScreen();
  if (n >= static_cast<uint32_t>(kScreenCount) || screens[n].width == 0) return;
  const int32_t s = screens[n].sprite;
  if (s < 0 || s >= kSpriteIds) return;
  currentScreen = static_cast<int32_t>(n);
  const int32_t W = sprites[s].width, H = sprites[s].height;
  if (gl.framebufferAvailable && screens[n].savedBinding == -1 && screens[n].Bind()) {
    SetViewport2D(0, 0, W, H, 1.0f);
    glViewport(0, 0, W, H);
  } else {
    savedOrientation = orientation;
    currentScreen = -1;
    orientation = 0;
    SetViewport2D(0, 0, W, H, 1.0f);
    const uint32_t key = spriteColourKey;
    spriteColourKey = 0xFFFFFFFFu;
    GrabScreenRect(kScreenScratchSprite, 0, 0, W, H);
    spriteColourKey = key;
    DrawFilledRect(0, 0, W, H, spriteColourKey);
    DrawSprite(s, 0, 0);
    currentScreen = static_cast<int32_t>(n);
  }
  delete[] alphaCopy[s];
  alphaCopy[s] = nullptr;
}

void OpenGLSorvanti::EndScreen() {
  if (currentScreen >= 0 && currentScreen < kScreenCount) {
    ScreenRecord& screen = screens[currentScreen];
    if (!screen.End()) {
      // Emulated: copy the drawing into the sprite, then put the saved
      // back-buffer region back.
      const int32_t s = screen.sprite;
      currentScreen = -1;
      if (s >= 0 && s < kSpriteIds) {
        GrabScreenRect(s, 0, 0, sprites[s].width, sprites[s].height);
        DrawFilledRect(0, 0, sprites[s].textureWidth, sprites[s].textureHeight, 0);
        DrawSprite(kScreenScratchSprite, 0, 0);
      }
      orientation = savedOrientation;
    }
  }
  currentScreen = -1;
  // A renderer that never had a window has no view to reset.
  if (glContext) SetViewport2D(0, 0, 0, 0, 1.0f);
}
