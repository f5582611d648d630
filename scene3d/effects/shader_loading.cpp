// Loading a shader slot: a vertex and a fragment source in the OpenGL
// shading language, each from a file or a memory file, compiled into shader
// objects and linked into the slot's program. Failures are told in words to
// the caller's report function.
#include <cstdint>
#include <memory>
#include <new>

#include "graphics2d/gl_entry_points.h"
#include "runtime/files/file_stream.h"
#include "scene3d/scene.h"
#include "scene3d/effects/shader_support.h"

namespace {

bool& ReportPending() {
  static bool pending = true;
  return pending;
}

// The whole source of a named stage, ended by a 0 byte; null when the file
// cannot be opened or read whole (a size the reads cannot take included).
std::unique_ptr<char[]> ReadSource(const DynString& name) {
  FileStream stream;
  if (!StreamOpen(stream, name.data)) return nullptr;
  const int64_t size = StreamSize(stream);
  std::unique_ptr<char[]> text;
  if (size >= 0 && size < INT32_MAX) text.reset(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
  const bool whole = text && StreamRead(stream, text.get(), static_cast<int32_t>(size));
  StreamClose(stream);
  if (!whole) return nullptr;
  text[size] = 0;
  return text;
}

bool Named(const DynString& name) { return name.data && name.length > 0; }

// Every entry point a load calls.
bool LoadingSupported() {
  return gl.glCreateShaderObjectARB && gl.glCompileShaderARB && gl.glLinkProgramARB && gl.glShaderSourceARB &&
         gl.glGetObjectParameterivARB && gl.glGetInfoLogARB && gl.glCreateProgramObjectARB && gl.glAttachObjectARB;
}

enum class StageResult { kSkipped, kCompiled, kFailed, kUnreadable };

// Reads, creates and compiles one stage into *object.
StageResult LoadStage(Sorvanti3D& scene, const DynString& name, GLenum kind, uint32_t* object,
                      const char* failure, ShaderReport report) {
  if (!Named(name)) return StageResult::kSkipped;
  std::unique_ptr<char[]> source = ReadSource(name);
  if (!source) {
    // A stage that was asked for but cannot be read fails the load, so a
    // missing file never leaves a program without the stage it was given.
    if (report) report(failure);
    return StageResult::kUnreadable;
  }
  *object = gl.glCreateShaderObjectARB(kind);
  const GLcharARB* text = source.get();
  gl.glShaderSourceARB(*object, 1, &text, nullptr);
  gl.glCompileShaderARB(*object);
  if (scene.CheckShaderObject(*object, true, report)) return StageResult::kCompiled;
  if (report) report(failure);
  return StageResult::kFailed;
}

}  // namespace

bool ShaderSupportReportPending() {
  bool& pending = ReportPending();
  const bool first = pending;
  pending = false;
  return first;
}

void SceneShaderReset() { ReportPending() = true; }

bool Sorvanti3D::LoadShader(uint32_t slot, const DynString& vertexName, const DynString& fragmentName,
                            ShaderReport report) {
  if (slot >= kShaderSlotCount) return false;
  if (!LoadingSupported()) {
    if (report && ShaderSupportReportPending()) report("No OpenGL 2.0 Shader Support");
    return false;
  }
  DeleteShaderSlot(slot);
  ShaderSlot& s = shaders[slot];

  // The fragment stage's result replaces the vertex stage's: a vertex
  // shader that did not compile fails the load at the link.
  bool ok = false;
  StageResult stage = LoadStage(*this, vertexName, GL_VERTEX_SHADER_ARB, &s.vertexShader, "vertex shader failed",
                                report);
  if (stage == StageResult::kUnreadable) return false;
  ok = stage == StageResult::kCompiled;
  stage = LoadStage(*this, fragmentName, GL_FRAGMENT_SHADER_ARB, &s.fragmentShader, "fragment shader failed",
                    report);
  if (stage == StageResult::kUnreadable) return false;
  if (stage != StageResult::kSkipped) ok = stage == StageResult::kCompiled;

  if (!ok || (s.vertexShader == 0 && s.fragmentShader == 0)) return ok;
  s.program = gl.glCreateProgramObjectARB();
  if (s.vertexShader != 0) gl.glAttachObjectARB(s.program, s.vertexShader);
  if (s.fragmentShader != 0) gl.glAttachObjectARB(s.program, s.fragmentShader);
  gl.glLinkProgramARB(s.program);
  ok = CheckShaderObject(s.program, false, report);
  if (!ok && report) report("link shader failed");
  return ok;
}

bool Sorvanti3D::CheckShaderObject(uint32_t object, bool compiled, ShaderReport report) {
  GLint status = 0;
  gl.glGetObjectParameterivARB(object, compiled ? GL_OBJECT_COMPILE_STATUS_ARB : GL_OBJECT_LINK_STATUS_ARB,
                               &status);
  if (status != 0) return true;
  if (report) {
    GLint length = 0;
    gl.glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    std::unique_ptr<char[]> log(new char[static_cast<size_t>(length > 0 ? length : 0) + 1]);
    GLsizei written = 0;
    gl.glGetInfoLogARB(object, length > 0 ? length : 0, &written, log.get());
    log[written > 0 && written <= length ? written : 0] = 0;
    report(log.get());
  }
  return false;
}
