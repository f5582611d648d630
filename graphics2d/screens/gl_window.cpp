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

namespace {

// The window at the size asked (0 takes the window's own) and a current GL
// context for it; false when either cannot be had.
bool OpenWindowWithContext(OpenGLSorvanti& r, int32_t& width, int32_t& height, int32_t bitsPerPixelWanted,
                           int32_t& bits) {
  r.window = PlatWindowCreate(kWindowClassName, width, height, 0);
  if (!r.window) return false;
  int32_t outerWidth = 0, outerHeight = 0;
  PlatWindowRect(r.window, nullptr, nullptr, &outerWidth, &outerHeight);
  bits = bitsPerPixelWanted == 0 ? PlatDesktopBitsPerPixel() : bitsPerPixelWanted;
  if (width == 0) width = outerWidth;
  if (height == 0) height = outerHeight;
  r.fullScreen = 0;
  r.bitsPerPixel = bits;
  r.windowHeight = height;
  r.windowWidth = width;

  if (!r.glContext) r.glContext = PlatGlContextCreate(r.window);
  if (!PlatGlMakeCurrent(r.window, r.glContext)) {
    PlatGlContextDelete(r.glContext);
    r.glContext = PlatGlContextCreate(r.window);
    // Without a current context nothing could be drawn: the window counts as not made.
    if (!r.glContext || !PlatGlMakeCurrent(r.window, r.glContext)) return false;
  }
  return true;
}

// Where a multisampled format is found, the window and context are made
// again with it; false when the new context cannot be made current.
bool SwitchToMultisampled(OpenGLSorvanti& r, int32_t width, int32_t height, int32_t samples) {
  if (samples <= 0) return true;
  uintptr_t multisampled = 0, context = 0;
  if (ChooseMultisampleFormat(width, height, samples, &multisampled, &context) != 0) {
    r.CloseGlWindow();
    PlatGlContextDelete(r.glContext);
    r.window = multisampled;
    r.glContext = context;
    r.windowWidth = width;
    r.windowHeight = height;
    if (!PlatGlMakeCurrent(r.window, r.glContext)) return false;
  }
  return true;
}

// What the context offers, read once and logged: its extension entry points,
// BGRA read-back, the texture size limit and the framebuffer entry points.
void ReadContextCapabilities(OpenGLSorvanti& r) {
  GlLoadExtensionEntryPoints();

  r.bgraReadBack = 0;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (extensions && (std::strstr(extensions, "_texture_format_BGRA8888") || std::strstr(extensions, "GL_EXT_bgra"))) {
    r.bgraReadBack = 1;
  }
  if (r.bgraReadBack) {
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
}

}  // namespace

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

  int32_t bits = 0;
  if (!OpenWindowWithContext(*this, width, height, bitsPerPixelWanted, bits)) return false;
  if (!SwitchToMultisampled(*this, width, height, samples)) return false;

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

  ReadContextCapabilities(*this);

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
