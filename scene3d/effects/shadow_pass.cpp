// The stencil shadow pass. While it is on, shadow volumes go into the stencil
// buffer with colour and depth writes off; when it ends, every pixel whose
// stencil value is not 0 is darkened with the shadow colour at alpha 0.5 and
// the 3D drawing state is restored. A drawing target without stencil bits
// (an off-screen screen whose framebuffer could not have one) keeps no
// shadow marks, so its darkening is skipped rather than covering the whole
// target.
#include <GL/gl.h>

#include "graphics2d/renderer.h"
#include "graphics2d/sprites/texel_mapping.h"
#include "scene3d/scene.h"
#include "scene3d/scene_colour.h"

namespace {

bool TargetHasStencil() {
  GLint bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  return bits > 0;
}

void StartPass() {
  glShadeModel(GL_FLAT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  GlStates().Enable(kGlCacheStencilTest);
  glDepthMask(GL_FALSE);
  glStencilFunc(GL_ALWAYS, 0, 0);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
}

// Darkens the stenciled pixels in the 2D view, leaving both matrices as found.
void DarkenShadowedPixels(OpenGLSorvanti& r, uint32_t shadowColour) {
  GlStateCache& cache = GlStates();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  r.Init2DState();
  cache.Enable(kGlCacheBlend);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  r.globalAlpha = 0.5f;
  SceneColour().Set(1.0f, 1.0f, 1.0f, 0.5f);
  cache.Enable(kGlCacheStencilTest);
  glStencilFunc(GL_NOTEQUAL, 0, 0xFFFFFFFFu);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  if (TargetHasStencil()) {
    const int32_t* viewport = r.GetViewport();
    r.DrawFilledRect(0, 0, viewport[2], viewport[3], shadowColour);
  }
  cache.Disable(kGlCacheBlend);
  r.globalAlpha = 1.0f;
  SceneColour().Set(1.0f, 1.0f, 1.0f, 1.0f);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  // The 2D view set on the way is gone again.
  TexelMappingForget();
}

}  // namespace

void Sorvanti3D::SetShadowPass(uint8_t on) {
  on = on != 0 ? 1 : 0;
  if (on == shadowPass) return;
  shadowPass = on;
  if (on != 0) {
    StartPass();
    return;
  }
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  DarkenShadowedPixels(*renderer, shadowColour);
  glShadeModel(GL_SMOOTH);
  GlStateCache& cache = GlStates();
  cache.Enable(kGlCacheDepthTest);
  glDepthFunc(GL_LESS);
  cache.Disable(kGlCacheStencilTest);
  glClear(GL_STENCIL_BUFFER_BIT);
  cache.Enable(kGlCacheCullFace);
  glCullFace(GL_BACK);
  SetCullMode(cullMode);
}
