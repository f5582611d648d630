// Bitmap fonts: loading a font picture with its metric scan, the built-in
// font, and drawing and measuring text. Font n lives in sprite 65504 + n.
#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "graphics2d/fonts/builtin_font.h"
#include "graphics2d/fonts/font_metrics.h"
#include "graphics2d/images/image_readers.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/sprite_table.h"

namespace {

bool ValidFont(int32_t n) { return n >= 0 && n < kFontCount; }

}  // namespace

// BMP is tried before PNG, both with fontColourKey as the transparent colour; on failure the
// font's sprite is deleted. Metrics are scanned from the picture before it becomes the sprite.
bool OpenGLSorvanti::LoadFont(int32_t n, const char* name) {
  if (!ValidFont(n)) return false;
  fontScale[n] = 1.0f;
  const int32_t key = static_cast<int32_t>(fontColourKey);
  ImageBuffer picture;
  // Fonts are BMP or PNG pictures; they are not bled.
  if (!ImageReadBmp(picture, name, key, TextureSideLimit()) && !ImageReadPng(picture, name, key, TextureSideLimit())) {
    DeleteSprite(kFontSpriteBase + n);
    return false;
  }
  FontScanMetrics(picture, glyphs[n]);
  return CreateSpriteFromImage(kFontSpriteBase + n, picture, key, false);
}

// Scale 4 draws the 8 x 8 cells as 32 x 32. The 128 x 64 size makes FontLayoutOf pick the
// 128-character, 8-row layout, and each of the 256 glyph entries gets advance 8 and the u range of
// its grid column.
void OpenGLSorvanti::BuildBuiltinFont(int32_t n) {
  if (!ValidFont(n)) return;
  fontScale[n] = 4.0f;
  ImageBuffer picture;
  BuiltinFontImage(picture);
  SpriteRecord& sprite = sprites[kFontSpriteBase + n];
  // The sprite is not deleted first: its texture name is reused.
  TextureCreateFromImage(picture, 0, 0, 0, 0, sprite.texture, nullptr, false, true);
  sprite.textureWidth = sprite.width = 128;
  sprite.textureHeight = sprite.height = 64;
  sprite.uExtent = sprite.vExtent = 1.0f;
  for (int32_t c = 0; c < 256; ++c) {
    GlyphMetrics& g = glyphs[n][c];
    g.firstColumn = 0;
    g.advance = 128 / 16;
    g.uStart = static_cast<float>((c % 16) * 8) / 128.0f;
    g.uEnd = static_cast<float>((c % 16) * 8 + 8) / 128.0f;
  }
}

void OpenGLSorvanti::DrawText(int32_t n, const char* text, float x, float y, float z, bool proportional,
                              bool scaled) {
  if (!ValidFont(n) || !text) return;
  const size_t len = std::strlen(text);
  // The length bound keeps len * 4 vertices within int32.
  if (len == 0 || len > INT32_MAX / 4) return;
  batch.count = 0;  // the list is refilled for every text
  batch.Reserve(static_cast<int32_t>(len * 4));
  const int32_t id = kFontSpriteBase + n;
  BindSpriteTexture(id, -1, 0, nullptr);
  const SpriteRecord& font = sprites[id];
  const FontLayout layout = FontLayoutOf(font.width, font.height);
  const float cu = font.uExtent / 16;
  const float cv = font.vExtent / layout.rows;
  float cw = static_cast<float>(font.width >> 4);
  float ch = static_cast<float>(layout.rows == 8 ? font.height >> 3 : font.height >> 4);
  const float x0 = std::ceil(x), y0 = std::ceil(y);
  float scale = 1.0f;
  if (scaled) {
    scale = fontScale[n];
    ch *= scale;
    cw *= scale;
  }
  float pen = x0;
  for (size_t i = 0; i < len; ++i) {
    const int32_t c = static_cast<uint8_t>(text[i]) % layout.count;
    if (c == 0) break;  // in a 128-character font byte 128 ends the text too
    // Texture rows count from the bottom of the picture.
    const float vb = static_cast<float>(layout.rows - 1 - c / 16) * cv;
    float next, uL, uR;
    if (proportional) {
      const GlyphMetrics& g = glyphs[n][c];
      next = pen + g.advance * scale;
      uL = g.uStart;
      uR = g.uEnd;
    } else {
      next = pen + cw;
      uL = (c % 16) * cu;
      uR = uL + cu;
    }
    // Each character adds four strip vertices; the next starts on the same right edge, so the
    // triangles bridging two characters have zero area and the whole text goes out in one draw.
    batch.Append({pen, y0 + ch, z, uL, vb});
    batch.Append({pen, y0, z, uL, vb + cv});
    batch.Append({next, y0 + ch, z, uR, vb});
    batch.Append({next, y0, z, uR, vb + cv});
    pen = next;
  }
  DrawVertexBatch(GL_TRIANGLE_STRIP);
}

// Proportional widths sum the scanned advances indexed by raw byte; fixed widths are bytes times
// the cell width. Either is scaled by the font scale and truncated. Example: built-in font, fixed,
// "abc": 3 x 8 x 4 = 96.
int32_t OpenGLSorvanti::GetTextWidth(int32_t n, const char* text, bool proportional) const {
  if (!ValidFont(n) || !text) return 0;
  float sum = 0;
  if (proportional) {
    for (const char* p = text; *p; ++p) sum += glyphs[n][static_cast<uint8_t>(*p)].advance;
  } else {
    sum = static_cast<float>(std::strlen(text)) * static_cast<float>(sprites[kFontSpriteBase + n].width >> 4);
  }
  return static_cast<int32_t>(sum * fontScale[n]);
}

// Unscaled cell size from the layout that the font picture's shape selects.
FontCharSize OpenGLSorvanti::GetFontCharSize(int32_t n) const {
  if (!ValidFont(n)) return {0, 0};
  const SpriteRecord& font = sprites[kFontSpriteBase + n];
  const FontLayout layout = FontLayoutOf(font.width, font.height);
  return {layout.cellWidth, layout.cellHeight};
}

// Searches from the highest font id downward; a font picture narrower than 16 pixels counts as
// free, and -1 means none is.
int32_t OpenGLSorvanti::FindFreeFontId() const {
  for (int32_t n = kFontCount - 1; n >= 0; --n)
    if (sprites[kFontSpriteBase + n].width / 16 == 0) return n;
  return -1;
}
