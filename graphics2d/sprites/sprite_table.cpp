// The sprite table: turning pictures into GL textures (padded to power-of-two
// sizes, with a hand-built mip-mapped copy), and creating, finding and
// deleting sprites.
#include <GL/gl.h>

#include "graphics2d/images/image_passes.h"
#include "graphics2d/renderer.h"
#include "graphics2d/sprites/sprite_table.h"
#include "graphics2d/sprites/texture_layout.h"
#include "graphics2d/sprites/texture_state.h"

namespace {

// The MipLevelSink that MipChainBuild calls once for each level, from level 0 down. It writes into
// whatever texture is bound, which is the mip copy TextureNewBound has just bound. The context is
// unused.
void UploadMipLevel(void*, int32_t level, int32_t w, int32_t h, const uint8_t* pixels) {
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

bool ValidSpriteId(int32_t id) { return id >= 0 && id < kSpriteIds; }

}  // namespace

void TextureUnpackDefaults() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
}

uint32_t TextureNewBound(TextureWrap wrap, int32_t magFilter, int32_t minFilter) {
  TextureUnpackDefaults();
  GLuint name = 0;
  glGenTextures(1, &name);
  TextureBind(name);
  TextureWrapNow(wrap);
  TextureFilterNow(magFilter, minFilter);
  return name;
}

int32_t GlMaxTextureSize() {
  GLint maximum = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
  // 0 if the query writes nothing. TextureSideLimit then falls back to kImageMaxSide.
  return maximum;
}

int32_t TextureSideLimit() {
  const int32_t limit = GlMaxTextureSize();
  return limit > 0 && limit < kImageMaxSide ? limit : kImageMaxSide;
}

bool TextureCreateFromImage(const ImageBuffer& image, int32_t x0, int32_t y0, int32_t w, int32_t h,
                            uint32_t& texture, uint32_t* mipTexture, bool normalMap, bool nearest) {
  // While this is 0, every rectangle is refused by the size test below.
  const int32_t maximum = GlMaxTextureSize();
  const int64_t fullW = w == 0 ? int64_t{image.width} - x0 : w;
  const int64_t fullH = h == 0 ? int64_t{image.height} - y0 : h;
  if (fullW < 1 || fullH < 1) return false;
  // A picture the GL cannot hold whole is refused rather than cut.
  if (fullW > maximum || fullH > maximum) return false;
  w = static_cast<int32_t>(fullW);
  h = static_cast<int32_t>(fullH);
  // The smallest power of two at or above the side, at least 16: 100 gives 128, and 5 gives 16.
  const int32_t texW = TextureSideFor(w), texH = TextureSideFor(h);

  ImageBuffer padded;
  TexturePadImage(image, x0, y0, w, h, texW, texH, padded);
  TextureUnpackDefaults();
  GLuint name = texture;
  if (name == 0)
    glGenTextures(1, &name);
  else
    TextureDelete(name);
  texture = name;
  TextureBind(name);
  TextureWrapNow(TextureWrap::kRepeat);
  const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  // One filter for both minification and magnification; this texture has only level 0, so no
  // mipmap filter may be used.
  TextureFilterNow(filter, filter);
  // Done on the padded copy before upload, so the mip copy built below starts from the normal map
  // too.
  if (normalMap) ImageMakeNormalMap(padded);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texW, texH, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.pixels);

  // MipChainBuild overwrites padded in place, so it has to run after level 0 of the main texture
  // is uploaded. The mip texture is left bound afterwards.
  if (mipTexture) {
    *mipTexture = TextureNewBound(TextureWrap::kRepeat, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    MipChainBuild(padded, UploadMipLevel, nullptr);
  }
  return true;
}

bool OpenGLSorvanti::CreateSpriteFromImage(int32_t id, const ImageBuffer& image, int32_t key, bool normalMap) {
  if (!ValidSpriteId(id)) return false;
  // An off-screen screen drawing into this sprite follows it to its new texture.
  ScreenRecord* screen = nullptr;
  for (ScreenRecord& candidate : screens)
    if (candidate.sprite == id) {
      screen = &candidate;
      break;
    }
  DeleteSprite(id);
  if (image.width == 0 || image.height == 0) return false;
  SpriteRecord& sprite = sprites[id];
  const int32_t texW = TextureSideFor(image.width), texH = TextureSideFor(image.height);
  bool created;
  // Ids below kFontSpriteBase get linear filtering and a mip copy, and may be made into a normal
  // map. Ids from kFontSpriteBase up get nearest filtering and no mip copy, and normalMap is
  // ignored.
  if (id < kFontSpriteBase)
    created = TextureCreateFromImage(image, 0, 0, 0, 0, sprite.texture, &sprite.mipTexture, normalMap, false);
  else
    created = TextureCreateFromImage(image, 0, 0, 0, 0, sprite.texture, nullptr, false, true);
  // Sizes are stored even when creation failed; DeleteSprite below clears them again. For example,
  // width 100 gives texW 128 and uExtent 0.78125.
  sprite.textureWidth = static_cast<int16_t>(texW);
  sprite.textureHeight = static_cast<int16_t>(texH);
  sprite.width = static_cast<int16_t>(image.width);
  sprite.height = static_cast<int16_t>(image.height);
  sprite.uExtent = static_cast<float>(image.width) / static_cast<float>(texW);
  sprite.vExtent = static_cast<float>(image.height) / static_cast<float>(texH);
  if (!created) {
    DeleteSprite(id);
    return false;
  }
  // The screen is made again around the new texture, at the new texture size.
  if (screen && screen->Create(texW, texH, sprite.texture, 1)) screen->sprite = id;
  return true;
}

void OpenGLSorvanti::DeleteSprite(int32_t id) {
  if (!sprites || !ValidSpriteId(id)) return;
  delete[] alphaCopy[id];
  alphaCopy[id] = nullptr;
  BindSpriteTexture(-1, -1, 0, nullptr);
  SpriteRecord& sprite = sprites[id];
  TextureDelete(sprite.texture);
  TextureDelete(sprite.mipTexture);
  // The animation frame size outlives the picture.
  sprite.texture = 0;
  sprite.mipTexture = 0;
  // width 0 is what marks an id as free for FindFreeSpriteId and for the texture backup.
  sprite.textureWidth = -1;
  sprite.textureHeight = -1;
  sprite.width = 0;
  sprite.height = 0;
  sprite.uExtent = 1.0f;
  sprite.vExtent = 1.0f;
}

int32_t OpenGLSorvanti::FindFreeSpriteId() const {
  // Searches downward from kLastOrdinarySprite, so ids above it are never handed out, and the
  // highest free ordinary id is used first. Returns -1 when all of them are in use.
  for (int32_t id = kLastOrdinarySprite; id >= 0; --id)
    if (sprites[id].width == 0) return id;
  return -1;
}

SpriteSize OpenGLSorvanti::GetSpriteSize(int32_t id) const {
  // An invalid id reads as 0 by 0, the same as a free sprite.
  if (!ValidSpriteId(id)) return {0, 0};
  return {sprites[id].width, sprites[id].height};
}

void OpenGLSorvanti::SetSpriteFrameSize(int32_t id, int32_t frameWidth, int32_t frameHeight) {
  if (!ValidSpriteId(id)) return;
  // Stored as uint16_t, so -1 becomes 65535. DeleteSprite leaves these values in place.
  sprites[id].frameWidth = static_cast<uint16_t>(frameWidth);
  sprites[id].frameHeight = static_cast<uint16_t>(frameHeight);
}

void OpenGLSorvanti::SetColourKey(uint32_t colour) {
  // Sprites and fonts share one key; SetDrawColour compares against spriteColourKey.
  spriteColourKey = colour;
  fontColourKey = colour;
}
