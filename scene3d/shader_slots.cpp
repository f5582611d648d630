// Selecting and emptying the scene's shader slots, and setting an int
// uniform of the program in use.
#include "graphics2d/gl_entry_points.h"
#include "scene3d/scene.h"
#include "scene3d/scene_gl_names.h"

void Sorvanti3D::UseShader(int32_t slot) {
  if (!gl.glUseProgramObjectARB) return;
  if (slot >= 0 && slot < kShaderSlotCount) {
    currentShader = slot;
    gl.glUseProgramObjectARB(shaders[slot].program);
    return;
  }
  gl.glUseProgramObjectARB(0);
  currentShader = -1;
}

void Sorvanti3D::DeleteShaderSlot(uint32_t slot) {
  if (slot >= kShaderSlotCount || !gl.glDeleteObjectARB) return;
  ShaderSlot& s = shaders[slot];
  // Without a GL context the objects went with it; only the names are left.
  if (SceneGlAvailable()) {
    for (uint32_t object : {s.program, s.vertexShader, s.fragmentShader}) {
      if (object != 0) gl.glDeleteObjectARB(object);
    }
  }
  s = ShaderSlot{};
}

void Sorvanti3D::SetShaderUniformInt(const char* name, int32_t value, void (*report)(const char* text)) {
  if (!gl.glGetUniformLocationARB || currentShader < 0 || currentShader >= kShaderSlotCount) return;
  const GLint location = gl.glGetUniformLocationARB(shaders[currentShader].program, name);
  if (location == -1) {
    if (report) {
      report("undefined uniform:");
      report(name);
    }
    return;
  }
  if (gl.glUniform1iARB) gl.glUniform1iARB(location, value);
}
