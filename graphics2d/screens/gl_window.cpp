#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "graphics2d/screens/frame_pacing.h"
#include "graphics2d/gl_entry_points.h"
#include "graphics2d/renderer.h"
#include "graphics2d/state_reset.h"
#include "graphics2d/sprites/texture_state.h"
#include "platform/display/display.h"
#include "platform/window/window.h"
#include "runtime/engine_state.h"
#include "runtime/files/file_stream.h"
#include "runtime/log_file.h"
#include "runtime/timers.h"

namespace {

bool windowClassRegistered = false;
bool softwareWarningGiven = false;
bool rendererTextRead = false;
char rendererText[256];

constexpr const char* kWindowClassName = "Vantrel";
constexpr const char* kSoftwareTitle = "No OpenGL Hardware Drivers";
// Windows-1252 bytes (0xFC is the u with two dots).
constexpr const char* kSoftwareText =
    "Please update your GFX adapter's driver\nso it can render OpenGL by HARDWARE\n\n\n"
    "Bitte aktualisieren Sie Ihren\nGrafkkartentreiber, damit er OpenGL\nper HARDWARE unterst\xFCtzt!";

void LogLine(const char* text) { LogAppend(text); }

const char* RendererName() {
  if (!rendererTextRead) {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (text) std::snprintf(rendererText, sizeof(rendererText), "%s", text);
    rendererTextRead = true;
  }
  return rendererText;
}

// Only the renderer name marks a software implementation; Mesa's own
// software rasterisers are fast enough and are never warned about.
void SoftwareCheck() {
  if (softwareWarningGiven) return;
  if (std::strcmp(RendererName(), "Mesa Windows GDI Driver") != 0) return;
  LogAppend("*** OpenGL Software Emulation - update driver!\n");
  softwareWarningGiven = true;
  char text[2048] = {};
  FileStream stream;
  if (StreamOpen(stream, "opengldriver.txt")) {
    int64_t size = StreamSize(stream);
    int64_t wanted = size < 2047 ? size : 2047;
    if (wanted > 0 && !StreamRead(stream, text, wanted)) text[0] = 0;
    StreamClose(stream);
  }
  PlatMessageBox(kSoftwareTitle, text[0] ? text : kSoftwareText, &LogLine);
}

}  // namespace

int32_t ChooseMultisampleFormat(int32_t width, int32_t height, int32_t samples, uintptr_t* window,
                                uintptr_t* context) {
  for (int32_t n = samples; n >= 1; n /= 2) {
    uintptr_t made = PlatWindowCreate(kWindowClassName, width, height, n);
    if (!made) continue;
    *context = PlatGlContextCreate(made);
    if (*context) {
      *window = made;
      return n;
    }
    PlatWindowDestroy(made);
  }
  return 0;
}

bool GlSoftwareWarningGiven() { return softwareWarningGiven; }

void GlWindowStateReset() {
  windowClassRegistered = false;
  softwareWarningGiven = false;
  rendererTextRead = false;
  rendererText[0] = 0;
}

bool OpenGLSorvanti::CreateGlWindow(uintptr_t instance, int32_t width, int32_t height, int32_t bitsPerPixelWanted,
                                    int32_t framesPerSecond, int32_t samples, bool fullScreenWanted) {
  if (gl.wglSwapIntervalEXT) gl.wglSwapIntervalEXT(0);
  frameTime = FrameTimeForRate(framesPerSecond);

  if (!windowClassRegistered) {
    if (!PlatVideoInit()) return false;
    windowClassRegistered = true;
  }
  LogAppend("WIN32 init video\n");
  PlatDesktopSize(&Engine().desktopWidth, &Engine().desktopHeight);

  window = PlatWindowCreate(kWindowClassName, width, height, 0);
  if (!window) return false;
  int32_t outerWidth = 0, outerHeight = 0;
  PlatWindowRect(window, nullptr, nullptr, &outerWidth, &outerHeight);
  int32_t bits = bitsPerPixelWanted == 0 ? PlatDesktopBitsPerPixel() : bitsPerPixelWanted;
  if (width == 0) width = outerWidth;
  if (height == 0) height = outerHeight;
  fullScreen = 0;
  bitsPerPixel = bits;
  windowHeight = height;
  windowWidth = width;

  if (!glContext) glContext = PlatGlContextCreate(window);
  if (!PlatGlMakeCurrent(window, glContext)) {
    PlatGlContextDelete(glContext);
    glContext = PlatGlContextCreate(window);
    // Without a current context nothing could be drawn: the window counts as not made.
    if (!glContext || !PlatGlMakeCurrent(window, glContext)) return false;
  }

  if (samples > 0) {
    uintptr_t multisampled = 0, context = 0;
    if (ChooseMultisampleFormat(width, height, samples, &multisampled, &context) != 0) {
      CloseGlWindow();
      PlatGlContextDelete(glContext);
      window = multisampled;
      glContext = context;
      windowWidth = width;
      windowHeight = height;
      if (!PlatGlMakeCurrent(window, glContext)) return false;
    }
  }

  // A new context: nothing the texture cache remembers holds for it.
  TextureStateReset();
  SoftwareCheck();

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  bitsPerPixel = bits;
  windowHeight = height;
  windowWidth = width;
  logicalWidth = 0;
  logicalHeight = 0;
  fullScreen = 0;

  LogAppend("get accurate timer - 1st call\n");
  nextFrameTime = TimerReadMs();
  LogAppend("flip - 1st call\n");
  ShowScreen(nullptr);

  GlLoadExtensionEntryPoints();

  bgraReadBack = 0;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (extensions && (std::strstr(extensions, "_texture_format_BGRA8888") || std::strstr(extensions, "GL_EXT_bgra"))) {
    bgraReadBack = 1;
  }
  if (bgraReadBack) {
    LogAppend("BGRA ext supported\n");
  } else {
    DynString line("BGRA ext NOT supported\n");
    StrAppendCStr(line, extensions ? extensions : "(null)");
    StrAppendCStr(line, "\n");
    LogAppend(line.c_str());
  }

  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  char line[64];
  std::snprintf(line, sizeof(line), "Texture size limit: %d\n", maxTexture);
  LogAppend(line);

  LogAppend("init fbo\n");
  GlLoadFramebufferEntryPoints();

  PlatWindowHide(window);
  LogAppend("2D VP\n");
  Init2DState();
  LogAppend("GLSV init [OK]\n");
  return true;
}

void OpenGLSorvanti::CloseGlWindow() {
  if (sprites) {
    for (int32_t id = 0; id < kSpriteIds - 1; ++id) DeleteSprite(id);
  }
  for (int32_t& slot : backgroundSlot) {
    if (slot >= 0) DeleteSprite(slot);
    slot = -1;
  }
  if (!window) return;
  // The window is about to go: it leaves the screen, and full screen, at once,
  // so that nothing waits for an answer about a window never shown again.
  if (fullScreen == 1) PlatDisplay().withdraw(window);
  ApplyWindowMode();
  PlatGlMakeCurrent(window, 0);
  PlatWindowDestroy(window);
  window = 0;
  windowWidth = 0;
  windowHeight = 0;
}
