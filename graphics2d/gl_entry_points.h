// The OpenGL extension entry points the engine uses, each named after its
// function and null until fetched (and null when the implementation lacks
// it): every user tests the pointer first. Entry points come from a lookup
// that tests can replace to reach the "missing" paths; whether a feature
// exists is decided from the extension text, since the platform's lookup
// answers for any name.
#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

#define VT_GL_MULTITEXTURE_ENTRIES(X)                                                     \
  X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB)                                        \
  X(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB)                                    \
  X(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB)                            \
  X(PFNGLGENBUFFERSARBPROC, glGenBuffersARB)                                              \
  X(PFNGLBINDBUFFERARBPROC, glBindBufferARB)                                              \
  X(PFNGLBUFFERDATAARBPROC, glBufferDataARB)                                              \
  X(PFNGLDELETEBUFFERSARBPROC, glDeleteBuffersARB)                                        \
  X(PFNGLMAPBUFFERARBPROC, glMapBufferARB)                                                \
  X(PFNGLUNMAPBUFFERARBPROC, glUnmapBufferARB)                                            \
  X(PFNGLGETBUFFERPARAMETERIVARBPROC, glGetBufferParameterivARB)

#define VT_GL_SHADER_ENTRIES(X)                                                           \
  X(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB)                            \
  X(PFNGLDELETEOBJECTARBPROC, glDeleteObjectARB)                                          \
  X(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB)                              \
  X(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB)                                          \
  X(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB)                                        \
  X(PFNGLGETOBJECTPARAMETERIVARBPROC, glGetObjectParameterivARB)                          \
  X(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB)                                          \
  X(PFNGLGETINFOLOGARBPROC, glGetInfoLogARB)                                              \
  X(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB)                                            \
  X(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB)                                  \
  X(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB)                              \
  X(PFNGLUNIFORM1FARBPROC, glUniform1fARB)                                                \
  X(PFNGLUNIFORM1IARBPROC, glUniform1iARB)                                                \
  X(PFNGLGETATTRIBLOCATIONARBPROC, glGetAttribLocationARB)                                \
  X(PFNGLVERTEXATTRIB1FARBPROC, glVertexAttrib1fARB)

// The framebuffer-object entry points, in the order they are fetched.
#define VT_GL_FRAMEBUFFER_ENTRIES(X)                                                      \
  X(PFNGLBINDRENDERBUFFEREXTPROC, glBindRenderbufferEXT)                                  \
  X(PFNGLDELETERENDERBUFFERSEXTPROC, glDeleteRenderbuffersEXT)                            \
  X(PFNGLGENRENDERBUFFERSEXTPROC, glGenRenderbuffersEXT)                                  \
  X(PFNGLRENDERBUFFERSTORAGEEXTPROC, glRenderbufferStorageEXT)                            \
  X(PFNGLBINDFRAMEBUFFEREXTPROC, glBindFramebufferEXT)                                    \
  X(PFNGLDELETEFRAMEBUFFERSEXTPROC, glDeleteFramebuffersEXT)                              \
  X(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT)                                    \
  X(PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC, glCheckFramebufferStatusEXT)                      \
  X(PFNGLFRAMEBUFFERTEXTURE2DEXTPROC, glFramebufferTexture2DEXT)                          \
  X(PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC, glFramebufferRenderbufferEXT)                    \
  X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC, glGetFramebufferAttachmentParameterivEXT)

// Sets the swap interval; the platform always offers it.
using SwapIntervalProc = int (*)(int interval);

struct GlEntryPoints {
  SwapIntervalProc wglSwapIntervalEXT = nullptr;
#define VT_GL_FIELD(type, name) type name = nullptr;
  VT_GL_MULTITEXTURE_ENTRIES(VT_GL_FIELD)
  VT_GL_SHADER_ENTRIES(VT_GL_FIELD)
  VT_GL_FRAMEBUFFER_ENTRIES(VT_GL_FIELD)
#undef VT_GL_FIELD
  int32_t framebufferAvailable = 0;  // 1 when glGenFramebuffersEXT was found
};

// The process-wide entry points.
extern GlEntryPoints gl;

using GlProcLookup = void* (*)(const char* name);
// Replaces the lookup (null restores the platform's).
void GlSetProcLookup(GlProcLookup lookup);
// Fetches one entry point; a missing one logs "ext: %-35s   [FAILED]" (no line end).
void* GlFetchEntry(const char* name);

// Fetches the entry-point sets whose key text occurs in the extension text.
void GlLoadExtensionEntryPoints();
// Fetches the eleven framebuffer-object entry points; logs
// "can't use framebuffer object\n" when glGenFramebuffersEXT is missing.
void GlLoadFramebufferEntryPoints();

// Whole-word test of an extension name in the extension text.
bool GlHasExtension(const char* name);
// The whole-word rule on a given text (false for a null text).
bool GlExtensionTextHas(const char* text, const char* name);
