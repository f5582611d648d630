/*
 * Releases an off-screen screen's GL objects and keeps two process-wide caches, one of switched
 * capabilities and one of the current colour. A switch or colour equal to the cached one makes no
 * GL call. Cache words map to GL capabilities through a table, and words without one are still
 * recorded.
 */
#include "graphics2d/renderer_records.h"

#include <GL/gl.h>

#include <cstring>

#include "graphics2d/gl_entry_points.h"

void ScreenRecord::Release() {
  // End runs first, so the saved binding is restored before the framebuffer is deleted.
  End();
  if (framebuffer != 0 && gl.glDeleteFramebuffersEXT) gl.glDeleteFramebuffersEXT(1, &framebuffer);
  if (depthBuffer != 0 && gl.glDeleteRenderbuffersEXT) gl.glDeleteRenderbuffersEXT(1, &depthBuffer);
  framebuffer = 0;
  depthBuffer = 0;
  savedBinding = -1;
  width = 0;
  height = 0;
  sprite = -1;
}

GlStateCache& GlStates() {
  static GlStateCache cache = [] {
    GlStateCache c;
    c.Reset();
    return c;
  }();
  return cache;
}

// Setting every byte to 0x7F makes each word 0x7F7F7F7F, which is neither 0 nor 1.
void GlStateCache::Reset() { std::memset(words, 0x7F, sizeof(words)); }

uint32_t GlCacheCapability(GlCacheWord word) {
  static constexpr uint32_t kCapabilities[kGlCacheWords] = {
      GL_BLEND,     GL_ALPHA_TEST, 0,       0,          0,           0,         GL_COLOR_MATERIAL, GL_CULL_FACE,
      GL_LIGHTING,  GL_STENCIL_TEST, GL_DEPTH_TEST, GL_FOG, GL_DITHER, GL_LINE_SMOOTH, GL_POINT_SMOOTH, GL_NORMALIZE,
      0,            GL_POLYGON_SMOOTH, GL_POLYGON_OFFSET_POINT, GL_AUTO_NORMAL, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T};
  return word >= 0 && word < kGlCacheWords ? kCapabilities[word] : 0;
}

void GlStateCache::Enable(GlCacheWord word) {
  if (words[word] == 1) return;
  // Words 2 to 5 and 16 map to 0, so for them only the cached word changes.
  if (uint32_t cap = GlCacheCapability(word)) glEnable(cap);
  words[word] = 1;
}

void GlStateCache::Disable(GlCacheWord word) {
  if (words[word] == 0) return;
  if (uint32_t cap = GlCacheCapability(word)) glDisable(cap);
  words[word] = 0;
}

void ColourCache::Set(float red, float green, float blue, float alpha) {
  // Written so that a NaN on either side counts as a change.
  if (r == red && g == green && b == blue && a == alpha) return;
  r = red;
  g = green;
  b = blue;
  a = alpha;
  glColor4f(red, green, blue, alpha);
}
