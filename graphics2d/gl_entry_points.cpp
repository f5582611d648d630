/*
 * Fills the process-wide GL entry-point table: each name goes through the test lookup when one is
 * set, else through the platform, and a miss is logged. The multitexture and shader sets are
 * fetched only when their key text is in the extension string; the framebuffer set is always
 * fetched and its availability rests on glGenFramebuffersEXT. GlEntryPointsStateReset empties the
 * table and drops the test lookup.
 */
#include "graphics2d/gl_entry_points.h"

#include <cstring>

#include "graphics2d/state_reset.h"
#include "platform/window/window.h"
#include "runtime/log_file.h"

GlEntryPoints gl;

namespace {

GlProcLookup procLookup = nullptr;

int SwapInterval(int interval) { return PlatGlSetSwapInterval(interval) ? 1 : 0; }

const char* ExtensionText() { return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)); }

}  // namespace

void GlSetProcLookup(GlProcLookup lookup) { procLookup = lookup; }

void GlEntryPointsStateReset() {
  gl = GlEntryPoints{};
  procLookup = nullptr;
}

void* GlFetchEntry(const char* name) {
  void* entry = procLookup ? procLookup(name) : PlatGlProcAddress(name);
  if (!entry) LogGlMissing(name);
  return entry;
}

void GlLoadExtensionEntryPoints() {
  // Swapping goes through the platform, which always offers an interval.
  gl.wglSwapIntervalEXT = &SwapInterval;
  // A null extension text leaves both sets unfetched, though the swap interval is already set.
  const char* text = ExtensionText();
  if (!text) return;
#define VT_GL_FETCH(type, name) gl.name = reinterpret_cast<type>(GlFetchEntry(#name));
  if (std::strstr(text, "GL_ARB_multitexture")) {
    VT_GL_MULTITEXTURE_ENTRIES(VT_GL_FETCH)
  }
  if (std::strstr(text, "GL_ARB_fragment_program")) {
    VT_GL_SHADER_ENTRIES(VT_GL_FETCH)
  }
#undef VT_GL_FETCH
}

void GlLoadFramebufferEntryPoints() {
#define VT_GL_FETCH(type, name) gl.name = reinterpret_cast<type>(GlFetchEntry(#name));
  VT_GL_FRAMEBUFFER_ENTRIES(VT_GL_FETCH)
#undef VT_GL_FETCH
  gl.framebufferAvailable = gl.glGenFramebuffersEXT ? 1 : 0;
  if (!gl.framebufferAvailable) LogAppend("can't use framebuffer object\n");
}

bool GlExtensionTextHas(const char* text, const char* name) {
  if (!text || !name || !*name) return false;
  const size_t length = std::strlen(name);
  // A match must stand between spaces or the text's ends: in "GL_X3 GL_X", the first hit for GL_X
  // fails on '3' and the search goes on from the next byte.
  for (const char* at = std::strstr(text, name); at; at = std::strstr(at + 1, name)) {
    const bool starts = at == text || at[-1] == ' ';
    const bool ends = at[length] == '\0' || at[length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

bool GlHasExtension(const char* name) { return GlExtensionTextHas(ExtensionText(), name); }
