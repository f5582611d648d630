// Text in a 3D frame: flat on the screen at a projected point, or standing
// in space facing the camera. Both draw through the vertex batch in one call.
#include <GL/gl.h>

#include <cstdint>

#include "graphics2d/fonts/font_metrics.h"
#include "graphics2d/renderer.h"

namespace {

// Switches a capability off for the object's lifetime when it was on.
class SwitchedOff {
 public:
  // Asks the GL itself, not the cache; only a capability found on is switched off and then
  // restored by the destructor, so one that was off stays off.
  SwitchedOff(GLenum capability, GlCacheWord word) : word_(word), wasOn_(glIsEnabled(capability) == GL_TRUE) {
    if (wasOn_) GlStates().Disable(word_);
  }
  ~SwitchedOff() {
    if (wasOn_) GlStates().Enable(word_);
  }
  SwitchedOff(const SwitchedOff&) = delete;
  SwitchedOff& operator=(const SwitchedOff&) = delete;

 private:
  GlCacheWord word_;
  bool wasOn_;
};

// m * (x, y, z, 1) for a column-major matrix.
void Transform(const float m[16], const float in[4], float out[4]) {
  // Column-major: row r, column c sits at m[c * 4 + r].
  for (int r = 0; r < 4; ++r) out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
}

}  // namespace

void OpenGLSorvanti::DrawText3D(int32_t font, const DynString& text, float x, float y, float z, float size,
                                bool proportional, const float view[16], const float projection[16]) {
  if (font < 0 || font >= kFontCount) return;
  const int32_t length = static_cast<int32_t>(text.length);
  // Declared before both paths, so culling and lighting come back on at every return below, the
  // early ones included.
  SwitchedOff culling(GL_CULL_FACE, kGlCacheCullFace);
  SwitchedOff lighting(GL_LIGHTING, kGlCacheLighting);
  const int32_t id = kFontSpriteBase + font;
  const SpriteRecord& picture = sprites[id];

  if (size == 0.0f) {
    const float point[4] = {x, y, z, 1.0f};
    float eye[4], clip[4];
    Transform(view, point, eye);
    Transform(projection, eye, clip);
    if (clip[3] == 0.0f) return;
    const float vx = static_cast<float>(viewport[0]), vy = static_cast<float>(viewport[1]);
    const float vw = static_cast<float>(viewport[2]), vh = static_cast<float>(viewport[3]);
    // Normalised device x from -1 to 1 maps across the viewport: with vw = 800 and vx = 0, an x of
    // 0 lands at 400.
    const float screenX = (clip[0] / clip[3] + 1.0f) * vw * 0.5f + vx;
    const float screenY = vh - ((clip[1] / clip[3] + 1.0f) * vh * 0.5f + vy);
    const float depth = -clip[2] / clip[3];
    // Both matrices are pushed and replaced by a pixel ortho; the pops after DrawText must match
    // these pushes.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, vw, vh, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Centred on the point, one glyph height above it.
    const float left = screenX - static_cast<float>(picture.width >> 4) * static_cast<float>(length) * 0.5f - vx;
    const float top = screenY - static_cast<float>(picture.height >> 3) + vy;
    DrawText(font, text.c_str(), left, top, depth, proportional, false);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    return;
  }

  // An empty string draws nothing, and the bound keeps length * 4 in Reserve within int32_t.
  if (length == 0 || length > INT32_MAX / 4) return;
  BindSpriteTexture(id, -1, 0, nullptr);
  const FontLayout layout = FontLayoutOf(picture.width, picture.height);
  const float uStep = picture.uExtent / 16.0f;
  const float vStep = picture.vExtent / static_cast<float>(layout.rows);
  // View rows 1 and 0 give the camera's up and right in world space, so the quad faces the camera;
  // its height is the cell width times size.
  const float cell = static_cast<float>(picture.width >> 4) * size;
  const float up[3] = {view[1] * cell, view[5] * cell, view[9] * cell};
  const float unit = proportional ? size : cell;  // one pixel of advance, or one whole cell
  const float right[3] = {view[0] * unit, view[4] * unit, view[8] * unit};
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.c_str());
  // Span counts cells for fixed text or pixels of advance for proportional text; the start moves
  // back half of it, so four fixed glyphs start two cells left of the point.
  float span = static_cast<float>(length);
  if (proportional) {
    span = 0.0f;
    for (int32_t i = 0; i < length; ++i) span += glyphs[font][bytes[i] % layout.count].advance;
  }
  float p[3] = {x - right[0] * span * 0.5f, y - right[1] * span * 0.5f, z - right[2] * span * 0.5f};
  batch.count = 0;
  batch.Reserve(length * 4);
  for (int32_t i = 0; i < length; ++i) {
    const int32_t glyph = bytes[i] % layout.count;
    // Rows are numbered from the top of the picture but v runs from the bottom: 'A' (65) in an
    // 8-row font sits in row 4 and column 1, so vBottom is 3 * vStep.
    const float vBottom = static_cast<float>(layout.rows - 1 - (glyph >> 4)) * vStep;
    float uLeft = static_cast<float>(glyph & 15) * uStep, uRight = uLeft + uStep, advance = 1.0f;
    if (proportional) {
      const GlyphMetrics& g = glyphs[font][glyph];
      uLeft = g.uStart;
      uRight = g.uEnd;
      advance = g.advance;
    }
    const float q[3] = {p[0] + right[0] * advance, p[1] + right[1] * advance, p[2] + right[2] * advance};
    // Each glyph adds top-left, bottom-left, top-right, bottom-right; the next glyph starts at q,
    // so the two strip triangles joining neighbours have zero area and one strip holds the whole
    // string.
    batch.Append({p[0] + up[0], p[1] + up[1], p[2] + up[2], uLeft, vBottom + vStep});
    batch.Append({p[0], p[1], p[2], uLeft, vBottom});
    batch.Append({q[0] + up[0], q[1] + up[1], q[2] + up[2], uRight, vBottom + vStep});
    batch.Append({q[0], q[1], q[2], uRight, vBottom});
    p[0] = q[0];
    p[1] = q[1];
    p[2] = q[2];
  }
  DrawVertexBatch(GL_TRIANGLE_STRIP);
}
