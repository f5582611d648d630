#include "scene3d/scene_gl_names.h"

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/sprites/texture_state.h"
#include "graphics2d/sprites/texture_state.h"
#include "platform/window/window.h"

bool SceneGlAvailable() { return PlatGlHasCurrentContext(); }

void SceneDeleteBuffer(uint32_t name) {
  if (name == 0 || !gl.glDeleteBuffersARB || !SceneGlAvailable()) return;
  gl.glDeleteBuffersARB(1, &name);
}

void SceneDeleteTextures(int32_t count, const uint32_t* names) {
  if (count <= 0 || !SceneGlAvailable()) return;
  // Through the renderer's texture state, which must learn that a unit
  // holding one of them holds texture 0 again.
  for (int32_t i = 0; i < count; ++i) TextureDelete(names[i]);
}
