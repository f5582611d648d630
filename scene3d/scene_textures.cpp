#include "scene3d/scene_textures.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "graphics2d/gl_entry_points.h"

void SceneSelectTextureUnit(int32_t unit) {
  const GLenum name = unit == 0 ? GL_TEXTURE0_ARB : GL_TEXTURE1_ARB;
  if (gl.glClientActiveTextureARB) gl.glClientActiveTextureARB(name);
  if (gl.glActiveTextureARB) gl.glActiveTextureARB(name);
}

void SceneBindTexture(uint32_t name) { glBindTexture(GL_TEXTURE_2D, name); }

void SceneTextureEnable(bool on) {
  if (on) {
    glEnable(GL_TEXTURE_2D);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
}
