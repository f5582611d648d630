/*
 * Wraps the OpenGL renderer's member calls and fields in free functions and lists them in one
 * constant service table, which RendererRegister hands to the runtime. The table also takes the
 * font, clear-colour, viewport and extension functions declared in the included headers. Each
 * wrapper gets the renderer pointer from the table's caller and either forwards the call or writes
 * a field. Construct and Destroy create and delete the renderer that the other entries receive.
 */
#include "graphics2d/renderer_registration.h"

#include <GL/gl.h>

#include <new>

#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "graphics2d/commands/renderer_commands.h"
#include "runtime/services/renderer_service.h"
#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

OpenGLSorvanti* Construct() {
  OpenGLSorvanti* renderer = new (std::nothrow) OpenGLSorvanti;
  // The failure goes to ValueFail as out-of-memory; if ValueFail returns, the caller gets null.
  if (!renderer) ValueFail(kErrorOutOfMemory);
  return renderer;
}

void Destroy(OpenGLSorvanti* renderer) { delete renderer; }

bool CreateGlWindow(OpenGLSorvanti* r, uintptr_t instance, int32_t w, int32_t h, int32_t bits, int32_t fps,
                    int32_t samples, bool fullScreen) {
  return r->CreateGlWindow(instance, w, h, bits, fps, samples, fullScreen);
}

uintptr_t Window(const OpenGLSorvanti* r) { return r->window; }
void ApplyWindowMode(OpenGLSorvanti* r) { r->ApplyWindowMode(); }
void ChangeDisplayMode(OpenGLSorvanti* r) { r->ChangeDisplayMode(); }
void LeaveFullScreen(OpenGLSorvanti* r) { r->LeaveFullScreen(); }
int32_t ShowScreen(OpenGLSorvanti* r, MessageHook hook) { return r->ShowScreen(hook); }
void Init2DState(OpenGLSorvanti* r) { r->Init2DState(); }
void BuildBuiltinFont(OpenGLSorvanti* r, int32_t font) { r->BuildBuiltinFont(font); }
void ClearOrDrawBackground(OpenGLSorvanti* r) { r->ClearOrDrawBackground(); }
void SetAlphaTest(OpenGLSorvanti* r, float threshold) { r->SetAlphaTest(threshold); }

void BlendingOn() {
  GlStates().Enable(kGlCacheBlend);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SetGlobalAlpha(OpenGLSorvanti* r, float alpha) { r->globalAlpha = alpha; }
void SetColour(float red, float green, float blue, float alpha) { glColor4f(red, green, blue, alpha); }

// Only the stored size changes; the window follows when ApplyWindowMode or ChangeDisplayMode next
// reads these fields.
void SetWindowSize(OpenGLSorvanti* r, int32_t width, int32_t height) {
  r->windowWidth = width;
  r->windowHeight = height;
}

bool BackupTextures(OpenGLSorvanti* r, bool restore) { return r->BackupTextures(restore); }

void SetScreenMode(OpenGLSorvanti* r, int32_t width, int32_t height, int32_t full) {
  // Bits of 0 keep the renderer's current depth, because SetScreenMode replaces only the values
  // that are non-zero.
  r->SetScreenMode(width, height, 0, full);
}

// The entries fill the service's fields by position, so this order must match the RendererService
// declaration.
const RendererService kRenderer = {
    Construct,        Destroy,       CreateGlWindow,  Window,       ApplyWindowMode,
    ChangeDisplayMode, LeaveFullScreen, GfxSetClearColour, ShowScreen, Init2DState,
    BuildBuiltinFont, FontLoad,      FontSelect,      GfxSetViewport, ClearOrDrawBackground,
    SetAlphaTest,     BlendingOn,    SetGlobalAlpha,  SetColour,    SetWindowSize,
    BackupTextures,   SetScreenMode, GlHasExtension,
};

}  // namespace

// kRenderer has static storage, so the pointer given to the runtime stays valid for the whole
// program.
void RendererRegister() { RendererServiceSet(&kRenderer); }
