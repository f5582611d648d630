// The layer between the drawing operations and OpenGL 1.x: texture binding on
// one or two units, filtering, the alpha test, the textured quad every sprite
// and rectangle ends in, the vertex batch of text and billboards, and the
// blend modes.
#include <GL/gl.h>
#include <GL/glext.h>

#include "graphics2d/draw_core.h"
#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "graphics2d/poly_batch.h"
#include "graphics2d/sprites/texture_state.h"
#include "runtime/engine_state.h"

namespace {

// A sprite's texture on the active unit, texturing on, to be drawn repeated.
void BindWithRepeat(GLuint name) {
  TextureBind(name);
  TextureEnable(true);
  TextureWrapForDraw(TextureWrap::kRepeat);
}

}  // namespace

ColourCache& CommandColourCache() {
  static ColourCache cache;
  return cache;
}

void OpenGLSorvanti::BindSpriteTexture(int32_t a, int32_t b, uint8_t mip, const uint32_t* table) {
  PolyBatchState().sprite = a;
  boundSprite = a;
  secondSprite = b;
  useMipTexture = mip != 0 ? 1 : 0;
  auto name = [&](int32_t s) -> GLuint {
    if (table) return table[s];
    // An id outside the table binds no texture rather than reading past it.
    if (s < 0 || s >= kSpriteIds) return 0;
    return useMipTexture ? sprites[s].mipTexture : sprites[s].texture;
  };
  if (!gl.glActiveTextureARB) {
    if (a < 0) {
      TextureEnable(false);
      GlStates().Enable(kGlCacheColorMaterial);
    } else {
      BindWithRepeat(name(a));
    }
    return;
  }
  // With two sprites the second lies on unit 0 and the first on unit 1. Unit 1
  // is visited only to change it.
  if (a >= 0 && b >= 0) {
    TextureSelectUnit(1);
    BindWithRepeat(name(a));
  } else if (TextureUnitEnabled(1)) {
    TextureSelectUnit(1);
    TextureEnable(false);
  }
  TextureSelectUnit(0);
  if (a < 0) {
    TextureEnable(false);
    return;
  }
  BindWithRepeat(name(b >= 0 ? b : a));
}

void OpenGLSorvanti::SetSmoothing(uint8_t on) { smoothing = on; }

void OpenGLSorvanti::ApplyTextureFilter() {
  const int32_t filter = smoothing == 1 ? GL_LINEAR : GL_NEAREST;
  TextureFilterForDraw(filter, filter);
}

void OpenGLSorvanti::SetAlphaTest(float threshold) {
  if (threshold < 1.0f) {
    GlStates().Enable(kGlCacheAlphaTest);
    glAlphaFunc(GL_GREATER, threshold);
    alphaTestThreshold = threshold;
  } else {
    GlStates().Disable(kGlCacheAlphaTest);
    alphaTestThreshold = 1.0f;
  }
}

void GfxDrawQuad(const float* vertices, TexelMapping mapping) {
  const bool textured = PolyBatchState().sprite >= 0;
  TextureWrapForDraw(TextureWrap::kClampToEdge);
  TexturesBeforeDraw(mapping);
  // The fan's two triangles (0, 1, 2) and (0, 2, 3), sent one vertex at a
  // time: the rasteriser gets the same triangles as from a fan in a vertex
  // array, and Mesa joins the triangles of consecutive quads into one draw
  // where every glDrawArrays would be a draw of its own.
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  glBegin(GL_TRIANGLES);
  for (int i : kOrder) {
    const float* v = vertices + i * 4;
    if (textured) glTexCoord2f(v[2], v[3]);
    glVertex2f(v[0], v[1]);
  }
  glEnd();
  // The arrays end disabled, as after a draw from them.
  glDisableClientState(GL_VERTEX_ARRAY);
  if (textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void OpenGLSorvanti::DrawVertexBatch(uint32_t primitive) {
  if (batch.count == 0) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 20, &batch.data[0].x);
  if (PolyBatchState().sprite >= 0) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 20, &batch.data[0].u);
  }
  TexturesBeforeDraw();
  glDrawArrays(primitive, 0, batch.count);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void GfxSetAlphaMode(double mode) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return;
  float f = static_cast<float>(mode);
  float alpha = 1.0f;
  if (f == 0.0f) {
    GlStates().Disable(kGlCacheBlend);
  } else {
    GlStates().Enable(kGlCacheBlend);
    glBlendFunc(GL_SRC_ALPHA, f < 0.0f ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    alpha = f < 0.0f ? -f : f;
    if (alpha > 1.0f) alpha = 1.0f;
  }
  r->globalAlpha = alpha;
  CommandColourCache().Set(1.0f, 1.0f, 1.0f, alpha);
}
