// A sprite drawn as a quad in a 3D frame that always faces the camera.
#include <GL/gl.h>

#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texture_state.h"

void OpenGLSorvanti::DrawSpriteBillboard(int32_t sprite, float x, float y, float z, float scale) {
  if (sprite < 0 || sprite >= kSpriteIds) return;
  // The camera's right and up directions are the model-view matrix's first
  // two rows; its third is the direction the quad faces.
  float m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const float right[3] = {m[0], m[4], m[8]};
  const float up[3] = {m[1], m[5], m[9]};
  glNormal3f(m[2], m[6], m[10]);
  const SpriteRecord& s = sprites[sprite];
  const float halfWidth = static_cast<float>(s.width >> 2) * scale;
  const float height = static_cast<float>(s.height >> 1) * scale;
  const float p0[3] = {x - right[0] * halfWidth, y - right[1] * halfWidth, z - right[2] * halfWidth};
  const float p1[3] = {x + right[0] * halfWidth, y + right[1] * halfWidth, z + right[2] * halfWidth};
  // Half a texel in from the picture's far edges, so that no neighbouring
  // texel is sampled there.
  const float uMax = (static_cast<float>(s.width) - 0.5f) / static_cast<float>(s.textureWidth);
  const float vMax = (static_cast<float>(s.height) - 0.5f) / static_cast<float>(s.textureHeight);
  BindSpriteTexture(sprite, -1, 0, nullptr);
  batch.count = 0;
  batch.Reserve(4);
  batch.Append({p0[0], p0[1], p0[2], 0.0f, 0.0f});
  batch.Append({p1[0], p1[1], p1[2], uMax, 0.0f});
  batch.Append({p1[0] + up[0] * height, p1[1] + up[1] * height, p1[2] + up[2] * height, uMax, vMax});
  batch.Append({p0[0] + up[0] * height, p0[1] + up[1] * height, p0[2] + up[2] * height, 0.0f, vMax});
  TextureWrapForDraw(TextureWrap::kClampToEdge);
  DrawVertexBatch(GL_TRIANGLE_FAN);
}
