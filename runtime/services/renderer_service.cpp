#include "runtime/services/renderer_service.h"

namespace {

// Without a renderer there is no window: the stand-in's object is a marker
// that is never drawn through, and its window cannot be made.
char standInObject;

OpenGLSorvanti* Construct() { return reinterpret_cast<OpenGLSorvanti*>(&standInObject); }
void Destroy(OpenGLSorvanti*) {}
// Always false: no window or context is made.
bool CreateGlWindow(OpenGLSorvanti*, uintptr_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) { return false; }
uintptr_t Window(const OpenGLSorvanti*) { return 0; }
void Renderer(OpenGLSorvanti*) {}
void Colour(int32_t) {}
// Returns 1 without swapping, pumping or waiting.
int32_t ShowScreen(OpenGLSorvanti*, MessageHook) { return 1; }
void Font(OpenGLSorvanti*, int32_t) {}
void FontLoad(const DynString&, int32_t) {}
void FontSelect(int32_t, double) {}
void Viewport(int32_t, int32_t, int32_t, int32_t) {}
void AlphaTest(OpenGLSorvanti*, float) {}
void Nothing() {}
void SetColour(float, float, float, float) {}
void WindowSize(OpenGLSorvanti*, int32_t, int32_t) {}
bool BackupTextures(OpenGLSorvanti*, bool) { return false; }
void ScreenMode(OpenGLSorvanti*, int32_t, int32_t, int32_t) {}
bool HasGlExtension(const char*) { return false; }

// These are positional in field order. Renderer fills applyWindowMode, changeDisplayMode,
// leaveFullScreen, init2DState and clearOrDrawBackground; AlphaTest fills setAlphaTest and
// setGlobalAlpha; and Nothing is blendingOn.
const RendererService kStandIn = {
    Construct, Destroy,   CreateGlWindow, Window,   Renderer,  Renderer,  Renderer,
    Colour,    ShowScreen, Renderer,      Font,     FontLoad,  FontSelect, Viewport,
    Renderer,  AlphaTest, Nothing,        AlphaTest, SetColour, WindowSize, BackupTextures,
    ScreenMode, HasGlExtension,
};

const RendererService* registered = nullptr;

}  // namespace

void RendererServiceSet(const RendererService* service) { registered = service; }
const RendererService& RendererServiceGet() { return registered ? *registered : kStandIn; }
