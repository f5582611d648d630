// Pixel-exact collision between sprites and animation frames, through a
// cached copy of each sprite texture's alpha channel, and the colour of one
// screen pixel.
#include <GL/gl.h>

#include <algorithm>
#include <new>

#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texture_state.h"

namespace {

bool ValidId(int32_t id) { return id >= 0 && id < kSpriteIds; }

// The frame's source origin in the picture; the whole picture when the
// sprite has no frame size.
void FrameOrigin(const SpriteRecord& r, int32_t frame, int32_t* sx, int32_t* sy, int32_t* w, int32_t* h) {
  if (r.frameWidth == 0) {
    *sx = 0;
    *sy = 0;
    *w = r.width;
    *h = r.height;
    return;
  }
  // Frames run left to right, then down: width 100 with 32x24 frames gives 3 per row, so frame 4
  // starts at (32, 24).
  int32_t perRow = r.width / r.frameWidth;
  // A frame wider than the picture would give 0 per row; 1 keeps the modulo and division defined.
  if (perRow == 0) perRow = 1;
  *sx = (frame % perRow) * r.frameWidth;
  *sy = (frame / perRow) * r.frameHeight;
  *w = r.frameWidth;
  *h = r.frameHeight;
}

}  // namespace

// Caches the alpha of the level-0 texture, so rows are textureWidth bytes apart. Pack alignment 1
// leaves rows unpadded, and 4 is restored after. The copy is built once per id and freed by
// GrabScreenRect and UseScreen. A failed allocation leaves no copy, which PixelOverlap reports as
// no overlap.
void OpenGLSorvanti::BuildAlphaCopy(int32_t id) {
  if (!ValidId(id) || alphaCopy[id] || sprites[id].texture == 0) return;
  TextureBind(sprites[id].texture);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  int64_t bytes = std::max<int64_t>(static_cast<int64_t>(w) * h, 64);
  uint8_t* copy = new (std::nothrow) uint8_t[bytes]();
  if (!copy) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, copy);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  alphaCopy[id] = copy;
}

// A point of the half-open box [left,right) x [top,bottom) hits when both alpha bytes under it are
// non-zero.
bool OpenGLSorvanti::PixelOverlap(int32_t id1, int32_t x1, int32_t y1, int32_t id2, int32_t x2, int32_t y2,
                                  int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (top == bottom || left == right || !ValidId(id1) || !ValidId(id2)) return false;
  BuildAlphaCopy(id1);
  BuildAlphaCopy(id2);
  const uint8_t* a1 = alphaCopy[id1];
  const uint8_t* a2 = alphaCopy[id2];
  if (!a1 || !a2) return false;
  const SpriteRecord& r1 = sprites[id1];
  const SpriteRecord& r2 = sprites[id2];
  auto hit = [&](int32_t X, int32_t Y) {
    // Texture rows run bottom-up: a sprite at (10,20) with height 8 and texture width 16 maps
    // point (12,21) to index 2 + 6 * 16 = 98.
    int64_t i1 = (X - x1) + static_cast<int64_t>(r1.height - 1 - (Y - y1)) * r1.textureWidth;
    int64_t i2 = (X - x2) + static_cast<int64_t>(r2.height - 1 - (Y - y2)) * r2.textureWidth;
    return a1[i1] != 0 && a2[i2] != 0;
  };
  if (hit(left + (right - left) / 2, top + (bottom - top) / 2)) return true;
  // A coarse grid first: even/even, odd/even, even/odd, odd/odd offsets.
  static constexpr int32_t kPasses[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Together the four passes visit every point of the box once.
  for (const auto& pass : kPasses) {
    for (int32_t Y = top + pass[1]; Y < bottom; Y += 2) {
      for (int32_t X = left + pass[0]; X < right; X += 2) {
        if (hit(X, Y)) return true;
      }
    }
  }
  return false;
}

// Boxes that only touch give left == right or top == bottom, which PixelOverlap rejects before any
// readback.
bool OpenGLSorvanti::SpriteCollide(int32_t id1, int32_t id2, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!ValidId(id1) || !ValidId(id2)) return false;
  const SpriteRecord& r1 = sprites[id1];
  const SpriteRecord& r2 = sprites[id2];
  int32_t left = std::max(x1, x2), right = std::min(x1 + r1.width, x2 + r2.width);
  if (left > right) return false;
  int32_t top = std::max(y1, y2), bottom = std::min(y1 + r1.height, y2 + r2.height);
  if (top > bottom) return false;
  return PixelOverlap(id1, x1, y1, id2, x2, y2, left, top, right, bottom);
}

bool OpenGLSorvanti::AnimCollide(int32_t id1, int32_t frame1, int32_t x1, int32_t y1, int32_t id2, int32_t frame2,
                                 int32_t x2, int32_t y2) {
  if (!ValidId(id1) || !ValidId(id2)) return false;
  int32_t sx1, sy1, w1, h1, sx2, sy2, w2, h2;
  FrameOrigin(sprites[id1], frame1, &sx1, &sy1, &w1, &h1);
  FrameOrigin(sprites[id2], frame2, &sx2, &sy2, &w2, &h2);
  int32_t left = std::max(x1, x2), right = std::min(x1 + w1, x2 + w2);
  if (left > right) return false;
  int32_t top = std::max(y1, y2), bottom = std::min(y1 + h1, y2 + h2);
  if (top > bottom) return false;
  // Subtracting the frame's sheet origin maps drawn column X to X - x + sx, so a frame at sx 32
  // drawn at x 100 is passed as 68.
  return PixelOverlap(id1, x1 - sx1, y1 - sy1, id2, x2 - sx2, y2 - sy2, left, top, right, bottom);
}

// Emulated screens set currentScreen but keep savedBinding at -1, so they count as unbound and
// reads use the back buffer.
bool OpenGLSorvanti::ScreenBound() const {
  return currentScreen >= 0 && currentScreen < kScreenCount && screens[currentScreen].savedBinding != -1;
}

int32_t OpenGLSorvanti::CurrentTargetHeight() const {
  if (ScreenBound()) {
    int32_t s = screens[currentScreen].sprite;
    return ValidId(s) ? sprites[s].height : 0;
  }
  return windowHeight;
}

// Returns 0x00BBGGRR, red in the low byte, in both read formats; alpha is dropped.
uint32_t OpenGLSorvanti::ReadScreenPixel(int32_t x, int32_t y) {
  int32_t px = x, py = y;
  const bool onScreen = ScreenBound();
  // Screens are drawn unturned.
  if (!onScreen) OrientPointToWindow(x, y, &px, &py);
  glReadBuffer(onScreen ? GL_COLOR_ATTACHMENT0_EXT : GL_BACK);
  uint32_t word = 0xFF000000u;
  // GL rows count from the bottom, so logical y 0 is row height - 1.
  glReadPixels(px, CurrentTargetHeight() - py - 1, 1, 1, bgraReadBack ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, &word);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&word);
  // BGRA reads hold blue first.
  return bgraReadBack ? (b[2] | b[1] << 8 | b[0] << 16) : (b[0] | b[1] << 8 | b[2] << 16);
}

// Reads back what the target stores for the key at pixel (4,4), then repaints the earlier colour.
// The reorder turns 0x00BBGGRR into 0xRRGGBB00, so 0x00332211 gives 0x11223300.
uint32_t OpenGLSorvanti::GetDisplayedKeyColour() {
  if (spriteColourKey == 0) return 0;
  uint32_t saved = ReadScreenPixel(4, 4);
  DrawFilledRect(4, 4, 1, 1, spriteColourKey);
  uint32_t seen = ReadScreenPixel(4, 4);
  DrawFilledRect(4, 4, 1, 1, saved);
  return (seen & 0xFF) << 24 | (seen & 0xFF00) << 8 | (seen & 0xFF0000) >> 8 | seen >> 24;
}
