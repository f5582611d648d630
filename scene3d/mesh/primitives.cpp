// The axes marker, dots and lines drawn straight into the 3D frame, also the
// debug drawings of lights and collision tests.
#include <GL/gl.h>

#include "graphics2d/renderer.h"
#include "scene3d/effects/lighting_pause.h"
#include "scene3d/scene.h"
#include "scene3d/scene_colour.h"
#include "scene3d/scene_textures.h"

namespace {

// Three line strips of eight vertices, an arrow along each axis, scaled by 20.
constexpr float kAxes[3][8][3] = {
    {{0, 0, 0}, {1, 0, 0}, {0.75f, 0.25f, 0}, {0.75f, -0.25f, 0}, {1, 0, 0}, {0.75f, 0, 0.25f}, {0.75f, 0, -0.25f},
     {1, 0, 0}},
    {{0, 0, 0}, {0, 1, 0}, {0, 0.75f, 0.25f}, {0, 0.75f, -0.25f}, {0, 1, 0}, {0.25f, 0.75f, 0}, {-0.25f, 0.75f, 0},
     {0, 1, 0}},
    {{0, 0, 0}, {0, 0, 1}, {0.25f, 0, 0.75f}, {-0.25f, 0, 0.75f}, {0, 0, 1}, {0, 0.25f, 0.75f}, {0, -0.25f, 0.75f},
     {0, 0, 1}},
};
// Colours of the three arrows in kAxes order, all opaque: red for x, green for y, blue for z.
constexpr float kAxisColours[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

}  // namespace

// The scene's view matrix replaces the current one, so the axes ignore any model transform set
// before the call. The push and pop put the caller's matrix back. Texturing is switched off and on
// again only when a sprite is bound.
void Sorvanti3D::DrawAxes(float x, float y, float z) {
  GlStateCache& cache = GlStates();
  glPushMatrix();
  glLoadMatrixf(view);
  cache.Enable(kGlCacheLineSmooth);
  const bool textured = renderer->boundSprite >= 0;
  if (textured) SceneTextureEnable(false);
  {
    // The block limits the LightingPause to the three strips, ahead of the smoothing and colour
    // resets below.
    LightingPause lighting(lightBits);
    glTranslatef(x, y, z);
    // Scaling by 20 makes each arrow 20 long, with head lines from 15 along and 5 out to each
    // side.
    glScalef(20.0f, 20.0f, 20.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int axis = 0; axis < 3; ++axis) {
      const float* c = kAxisColours[axis];
      SceneColour().Set(c[0], c[1], c[2], c[3]);
      glVertexPointer(3, GL_FLOAT, 0, kAxes[axis]);
      // Called once for each of the three strips, after the colour and vertex pointer are set.
      SceneTexturesBeforeDraw();
      glDrawArrays(GL_LINE_STRIP, 0, 8);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
  }
  cache.Disable(kGlCacheLineSmooth);
  cache.Disable(kGlCacheColorMaterial);
  if (textured) SceneTextureEnable(true);
  SceneResetColour(*renderer);
  glPopMatrix();
}

// Draws in the current model transform, without loading the view matrix. Binding sprite -1 leaves
// the point untextured.
void Sorvanti3D::DrawDot(const float p[3], uint32_t colour, float size) {
  GlStateCache& cache = GlStates();
  glPushMatrix();
  cache.Enable(kGlCacheColorMaterial);
  SceneSetColourWord(colour);
  cache.Enable(kGlCachePointSmooth);
  LightingPause lighting(lightBits);
  renderer->BindSpriteTexture(-1, -1, 0, nullptr);
  glPointSize(size);
  SceneTexturesBeforeDraw();
  glBegin(GL_POINTS);
  glVertex3fv(p);
  glEnd();
  // Point size goes back to 1, so later points from other code do not inherit this size.
  glPointSize(1.0f);
  cache.Disable(kGlCachePointSmooth);
  SceneResetColour(*renderer);
  cache.Disable(kGlCacheColorMaterial);
  lighting.Resume();
  glPopMatrix();
}

// Follows the same order as DrawDot, with two vertices as GL_LINES and the width set as the line
// width.
void Sorvanti3D::DrawLine(const float a[3], const float b[3], uint32_t colour, float width) {
  GlStateCache& cache = GlStates();
  glPushMatrix();
  cache.Enable(kGlCacheColorMaterial);
  SceneSetColourWord(colour);
  LightingPause lighting(lightBits);
  renderer->BindSpriteTexture(-1, -1, 0, nullptr);
  cache.Enable(kGlCacheLineSmooth);
  glLineWidth(width);
  SceneTexturesBeforeDraw();
  glBegin(GL_LINES);
  glVertex3fv(a);
  glVertex3fv(b);
  glEnd();
  // Line width goes back to 1 for every later line.
  glLineWidth(1.0f);
  cache.Disable(kGlCacheLineSmooth);
  SceneResetColour(*renderer);
  cache.Disable(kGlCacheColorMaterial);
  lighting.Resume();
  glPopMatrix();
}
