// What start-up, the frame step and shutdown need of the renderer. The
// renderer (graphics2d/) implements this table and registers it before
// start-up: the program's ProgramRegisterServices (program/) calls
// RendererServiceSet. Until one is registered a stand-in answers: it makes
// no window, so start-up stops after "sorv init" and the program ends.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

class OpenGLSorvanti;

// A message hook: a function of no arguments, or null.
using MessageHook = void (*)();

struct RendererService {
  // new OpenGLSorvanti; ~OpenGLSorvanti through delete.
  OpenGLSorvanti* (*construct)();
  void (*destroy)(OpenGLSorvanti* renderer);
  // The main window and its GL context; false when either cannot be made.
  bool (*createGlWindow)(OpenGLSorvanti* renderer, uintptr_t instance, int32_t width, int32_t height,
                         int32_t bitsPerPixel, int32_t framesPerSecond, int32_t samples, bool fullScreen);
  // The renderer's window handle (0 = none).
  uintptr_t (*window)(const OpenGLSorvanti* renderer);
  void (*applyWindowMode)(OpenGLSorvanti* renderer);
  void (*changeDisplayMode)(OpenGLSorvanti* renderer);
  void (*leaveFullScreen)(OpenGLSorvanti* renderer);
  // Colour 0x00BBGGRR; -1 = no clearing.
  void (*setClearColour)(int32_t colour);
  // Swaps, prepares the next frame, pumps with the hook and waits for the frame time.
  int32_t (*showScreen)(OpenGLSorvanti* renderer, MessageHook hook);
  void (*init2DState)(OpenGLSorvanti* renderer);
  void (*buildBuiltinFont)(OpenGLSorvanti* renderer, int32_t font);
  // A missing or unreadable file reports error 3 and keeps the built-in font.
  void (*fontLoad)(const DynString& name, int32_t font);
  void (*fontSelect)(int32_t font, double scale);
  // A width below 1 selects the whole screen.
  void (*setViewport)(int32_t x, int32_t y, int32_t w, int32_t h);
  void (*clearOrDrawBackground)(OpenGLSorvanti* renderer);
  void (*setAlphaTest)(OpenGLSorvanti* renderer, float threshold);
  // Blending on through the GL state cache, factors source alpha and one
  // minus source alpha.
  void (*blendingOn)();
  void (*setGlobalAlpha)(OpenGLSorvanti* renderer, float alpha);
  // glColor4f.
  void (*setColour)(float r, float g, float b, float a);
  // The renderer's window width and height (the screen-size notification).
  void (*setWindowSize)(OpenGLSorvanti* renderer, int32_t width, int32_t height);
  // Saves (false) or restores (true) the sprite textures through the backup file.
  bool (*backupTextures)(OpenGLSorvanti* renderer, bool restore);
  // SetScreenMode keeping the colour depth: width x height, full screen when full is not 0.
  void (*setScreenMode)(OpenGLSorvanti* renderer, int32_t width, int32_t height, int32_t full);
  // Whether the current GL context's extension text names the extension (whole names only).
  bool (*hasGlExtension)(const char* name);
};

// Registers the renderer; null brings the stand-in back.
void RendererServiceSet(const RendererService* service);
const RendererService& RendererServiceGet();
