#include "scene3d/scene_textures.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/sprites/texture_state.h"

void SceneSelectTextureUnit(int32_t unit) {
  // The client-active unit (whose coordinate array the next pointer call
  // sets) is client state, outside the cache.
  if (gl.glClientActiveTextureARB) gl.glClientActiveTextureARB(unit == 0 ? GL_TEXTURE0_ARB : GL_TEXTURE1_ARB);
  TextureSelectUnit(unit);
}

void SceneBindTexture(uint32_t name) {
  TextureBind(name);
  TextureWrapForDraw(TextureWrap::kRepeat);
}

void SceneTextureEnable(bool on) { TextureEnable(on); }

void SceneTexturesBeforeDraw() { TexturesBeforeDraw(); }
