// The depth test, face culling and clearing the depth buffer of a 3D frame.
#include <GL/gl.h>

#include "graphics2d/renderer_records.h"
#include "scene3d/scene.h"

void Sorvanti3D::SetDepthTest(bool on) {
  if (on) {
    GlStates().Enable(kGlCacheDepthTest);
    glDepthFunc(GL_LESS);
  } else {
    GlStates().Disable(kGlCacheDepthTest);
  }
}

void Sorvanti3D::SetCullMode(int32_t mode) {
  cullMode = static_cast<int8_t>(mode);
  switch (mode) {
    case 0:
      GlStates().Disable(kGlCacheCullFace);
      return;
    case -1:
      GlStates().Enable(kGlCacheCullFace);
      glFrontFace(GL_CCW);
      return;
    case 1:
      glFrontFace(GL_CW);
      GlStates().Enable(kGlCacheCullFace);
      return;
    default:
      // Any other mode is only stored.
      return;
  }
}

void Sorvanti3D::ClearDepth() {
  SetShadowPass(0);
  glClear(GL_DEPTH_BUFFER_BIT);
}
