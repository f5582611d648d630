#include "scene3d/scene_gl_names.h"

#include "graphics2d/gl_entry_points.h"
#include "platform/window.h"

bool SceneGlAvailable() { return PlatGlHasCurrentContext(); }

void SceneDeleteBuffer(uint32_t name) {
  if (name == 0 || !gl.glDeleteBuffersARB || !SceneGlAvailable()) return;
  gl.glDeleteBuffersARB(1, &name);
}

void SceneDeleteTextures(int32_t count, const uint32_t* names) {
  if (count <= 0 || !SceneGlAvailable()) return;
  glDeleteTextures(count, names);
}
