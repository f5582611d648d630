// The polygon batch on the renderer: begun with a sprite and a mode, filled
// vertex by vertex, drawn from one vertex array in one call.
#include <GL/gl.h>

#include "graphics2d/renderer.h"
#include "graphics2d/poly_batch.h"
#include "graphics2d/sprites/texture_state.h"

void OpenGLSorvanti::PolyBegin(int32_t sprite, int32_t mode) {
  BindSpriteTexture(sprite, -1, 0, nullptr);
  PolyBatch& p = PolyBatchState();
  p.vertices.count = 0;
  p.vertices.Reserve(2);
  p.coloursUsed = 0;
  p.mode = mode;
  if (sprite >= 0 && sprite < kSpriteIds) {
    p.inverseTextureWidth = 1.0f / sprites[sprite].textureWidth;
    p.inverseTextureHeight = 1.0f / sprites[sprite].textureHeight;
  }
  p.repeatNext = 0;
}

void OpenGLSorvanti::PolyAddVertex(float x, float y, float u, float v, int32_t colour) {
  PolyBatch& p = PolyBatchState();
  int32_t imageHeight = p.sprite >= 0 && p.sprite < kSpriteIds ? sprites[p.sprite].height : 0;
  PolyBatchAppend(p, x, y, u, v, static_cast<uint32_t>(colour), imageHeight, spriteColourKey, globalAlpha);
}

void OpenGLSorvanti::PolyDrawBatch() {
  PolyBatch& p = PolyBatchState();
  if (p.vertices.data == nullptr) return;
  const PolyVertex* v = p.vertices.data;
  bool textured = p.sprite >= 0;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 20, &v->x);
  if (textured) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 20, &v->u);
  }
  if (p.coloursUsed == 1 || globalAlpha != 1.0f) {
    GlStates().Enable(kGlCacheDither);
    p.coloursUsed = 1;
    glShadeModel(GL_SMOOTH);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 20, &v->r);
  }
  ApplyTextureFilter();
  static constexpr GLenum kPrimitives[] = {GL_TRIANGLE_FAN, GL_TRIANGLES, GL_TRIANGLE_STRIP};
  TexturesBeforeDraw();
  if (p.mode >= 0 && p.mode <= 2) glDrawArrays(kPrimitives[p.mode], 0, p.vertices.count);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (p.coloursUsed == 1) {
    // Drawing with a colour array leaves GL's current colour undefined (Mesa
    // keeps the last vertex's), so the cached colour cannot be trusted: the
    // white is sent whatever the cache held.
    RendererColour() = ColourCache{};
    RendererColour().Set(1.0f, 1.0f, 1.0f, globalAlpha);
    glDisableClientState(GL_COLOR_ARRAY);
    glShadeModel(GL_FLAT);
    GlStates().Disable(kGlCacheDither);
  }
}
