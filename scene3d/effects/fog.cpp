// GL fog, set directly: it is GL state, not kept in the scene.
#include <GL/gl.h>

#include "graphics2d/renderer_records.h"
#include "scene3d/scene.h"

// A colour of -1 only switches fog off; the mode, range and colour set before stay in GL.
void Sorvanti3D::SetFog(int32_t colour, int32_t exponential, float a, float b) {
  if (colour == -1) {
    GlStates().Disable(kGlCacheFog);
    return;
  }
  GlStates().Enable(kGlCacheFog);
  if (exponential != 0) {
    glFogf(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, a);
  } else {
    glFogf(GL_FOG_MODE, GL_LINEAR);
    // Linear fog with both bounds 0 runs from the scene's near plane to its far plane.
    if (a == 0 && b == 0) {
      a = near;
      b = far;
    }
    glFogf(GL_FOG_START, a);
    glFogf(GL_FOG_END, b);
  }
  const uint32_t word = static_cast<uint32_t>(colour);
  // Red comes from the low byte and blue from bits 16 to 23, so 0x0000FF gives pure red.
  const float rgba[4] = {(word & 0xFF) / 255.0f, ((word >> 8) & 0xFF) / 255.0f, ((word >> 16) & 0xFF) / 255.0f, 0.0f};
  glFogfv(GL_FOG_COLOR, rgba);
}
