// Selecting and emptying the scene's shader slots, and setting uniforms and
// constant vertex attributes of the program in use by name (looked up at
// every set: nothing is cached).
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

namespace {

// The uniform's location in the current program; -1, told to the report
// function, when the program has no such active uniform.
GLint UniformLocation(const Sorvanti3D& scene, const char* name, ShaderReport report) {
  const GLint location = gl.glGetUniformLocationARB(scene.shaders[scene.currentShader].program, name);
  if (location == -1 && report) {
    report("undefined uniform:");
    report(name);
  }
  return location;
}

bool HasCurrentSlot(const Sorvanti3D& scene) {
  return scene.currentShader >= 0 && scene.currentShader < kShaderSlotCount;
}

}  // namespace

void Sorvanti3D::SetShaderUniformInt(const char* name, int32_t value, ShaderReport report) {
  if (!gl.glGetUniformLocationARB || !HasCurrentSlot(*this)) return;
  const GLint location = UniformLocation(*this, name, report);
  if (location != -1 && gl.glUniform1iARB) gl.glUniform1iARB(location, value);
}

void Sorvanti3D::SetShaderUniformFloat(const char* name, float value, ShaderReport report) {
  if (!gl.glGetUniformLocationARB || !HasCurrentSlot(*this)) return;
  const GLint location = UniformLocation(*this, name, report);
  if (location != -1 && gl.glUniform1fARB) gl.glUniform1fARB(location, value);
}

void Sorvanti3D::SetShaderAttribFloat(const char* name, float value, ShaderReport report) {
  if (!gl.glGetAttribLocationARB || !gl.glVertexAttrib1fARB || !HasCurrentSlot(*this)) return;
  const GLint location = gl.glGetAttribLocationARB(shaders[currentShader].program, name);
  if (location == -1) {
    if (report) {
      report("undefined attrib:");
      report(name);
    }
    return;
  }
  gl.glVertexAttrib1fARB(static_cast<GLuint>(location), value);
}
