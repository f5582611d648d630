// Framebuffer objects around sprite textures: binding with the previous
// binding saved and restored, and creation with the deepest depth buffer the
// driver takes. Every entry point is tested before use, since any of them may
// be missing.
#include <GL/gl.h>

#include <cstdio>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer_records.h"
#include "graphics2d/sprites/texture_state.h"
#include "runtime/log_file.h"

namespace {

void LogFormatted(const char* format, int32_t a, int32_t b = 0) {
  char line[96];
  std::snprintf(line, sizeof(line), format, a, b);
  LogAppend(line);
}

// Stores the depth buffer: packed with 8 stencil bits where the driver has
// that format, so that the 3D shadow pass can mark pixels inside screens as
// it does in the window; else in the deepest depth format the driver
// accepts. True when the buffer carries a stencil.
bool StoreDepth(int32_t w, int32_t h) {
  while (glGetError() != GL_NO_ERROR) {
  }
  if (GlHasExtension("GL_EXT_packed_depth_stencil")) {
    gl.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH24_STENCIL8_EXT, w, h);
    if (glGetError() == GL_NO_ERROR) return true;
  }
  gl.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT32, w, h);
  if (glGetError() != GL_INVALID_ENUM) return false;
  LogAppend("depth 32 failed, try 24\n");
  gl.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, w, h);
  if (glGetError() != GL_INVALID_ENUM) return false;
  LogAppend("depth 24 failed, try 16\n");
  gl.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT16, w, h);
  return false;
}

}  // namespace

int32_t GlGetFramebufferBinding() {
  if (!gl.framebufferAvailable) return 0;
  GLint binding = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &binding);
  return binding;
}

int32_t GlGetColourAttachmentName() {
  if (!gl.framebufferAvailable || !gl.glGetFramebufferAttachmentParameterivEXT) return 0;
  GLint name = 0;
  gl.glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &name);
  return name;
}

uint8_t ScreenRecord::End() {
  if (!gl.framebufferAvailable || savedBinding == -1 || !gl.glBindFramebufferEXT) return 0;
  gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(savedBinding));
  savedBinding = -1;
  return 1;
}

uint8_t ScreenRecord::Bind() {
  if (!gl.framebufferAvailable || !gl.glBindFramebufferEXT) return 0;
  if (savedBinding != -1) {
    LogAppend("Trying to rebind the same FBO again. Need to end first\n");
    return 0;
  }
  GLint binding = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &binding);
  savedBinding = binding;
  gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
  return 1;
}

uint8_t ScreenRecord::Create(int32_t w, int32_t h, uint32_t texture, uint8_t withDepth) {
  Release();
  if (w < 1 || h < 1) {
    LogFormatted("can't create FBO for neg dims %dx%d\n", w, h);
    return 0;
  }
  if (!gl.glGenFramebuffersEXT || !gl.glGenRenderbuffersEXT || !gl.glBindRenderbufferEXT ||
      !gl.glRenderbufferStorageEXT || !gl.glCheckFramebufferStatusEXT || !gl.glBindFramebufferEXT ||
      !gl.glFramebufferTexture2DEXT || !gl.glFramebufferRenderbufferEXT || !gl.glDeleteFramebuffersEXT ||
      !gl.glDeleteRenderbuffersEXT)
    return 0;
  gl.glGenFramebuffersEXT(1, &framebuffer);
  if (framebuffer == 0) {
    LogAppend("glGenFramebuffersExt failed\n");
    return 0;
  }
  Bind();
  TextureBind(texture);
  gl.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
  if (withDepth) {
    gl.glGenRenderbuffersEXT(1, &depthBuffer);
    if (depthBuffer == 0) {
      LogAppend("glGenRenderbuffersExt failed\n");
      Release();
      return 0;
    }
    gl.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthBuffer);
    const bool stencil = StoreDepth(w, h);
    gl.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthBuffer);
    if (stencil) {
      gl.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                      depthBuffer);
    }
  }
  GLenum status = gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
  if (status == 0) LogFormatted("glCheckFramebufferStatusExt()=0: glError=%x\n", static_cast<int32_t>(glGetError()));
  End();
  if (status == GL_FRAMEBUFFER_COMPLETE_EXT) {
    width = w;
    height = h;
    return 1;
  }
  LogFormatted("glBindRenderbufferExt failed %x\n", static_cast<int32_t>(status));
  Release();
  if (withDepth) {
    LogAppend("Trying without a depth buffer as a fallback...\n");
    return Create(w, h, texture, 0);
  }
  LogAppend("CAN'T CREATE FRAMEBUFFER (CREATESCREEN)\n");
  return 0;
}
