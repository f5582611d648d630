// The main window, its OpenGL context, the desktop and the window message
// queue, on SDL2 video and Mesa GL.
//
// Handles are plain integers (0 = none). Messages come from a small queue of
// our own, fed by translating SDL events; the message codes are ours and keep
// the numbers the runtime's window procedure switches on.
#pragma once
#include <cstdint>

using PlatHandle = uintptr_t;

// Message codes.
enum : uint32_t {
  kMsgActivate = 0x0006,       // wParam: 0 deactivated, 1 activated
  kMsgClose = 0x0010,          // the user asked to close the window
  kMsgQuit = 0x0012,           // posted by PlatMessagePostQuit
  kMsgEraseBackground = 0x0014,
  kMsgKeyDown = 0x0100,        // wParam: engine key number
  kMsgChar = 0x0102,           // wParam: one typed byte
  kMsgSysKeyUp = 0x0105,
  kMsgSysCommand = 0x0112,     // wParam: system command
  kMsgPointerUpdate = 0x0245,  // wParam: pointer id (low 16 bits)
  kMsgPointerDown = 0x0246,
  kMsgPointerUp = 0x0247,
};

// System commands of kMsgSysCommand (low four bits cleared).
enum : uint32_t {
  kSysCommandMinimize = 0xF020,
  kSysCommandClose = 0xF060,
  kSysCommandScreenSave = 0xF140,
  kSysCommandMonitorPower = 0xF170,
};

// Pointer flags of PlatPointerInfo.
enum : uint32_t {
  kPointerFirstButton = 0x10,
  kPointerSecondButton = 0x20,
  kPointerThirdButton = 0x40,
};

struct PlatMessage {
  PlatHandle window = 0;
  uint32_t code = 0;
  int64_t wParam = 0;
  int64_t lParam = 0;
};

// A pointer contact (a finger) as the pointer messages report it: position in
// desktop pixels and its button flags.
struct PlatPointerInfo {
  int32_t x = 0;
  int32_t y = 0;
  uint32_t flags = 0;
};

// Video: false when there is no display to open.
bool PlatVideoInit();
void PlatDesktopSize(int32_t* width, int32_t* height);
int32_t PlatDesktopBitsPerPixel();

// A hidden window of the given client size with an OpenGL compatibility
// context's pixel format (RGBA 8/8/8/8, depth 24, stencil 8, double
// buffered), multisampled when samples > 0. A size of 0 takes 640 x 480.
PlatHandle PlatWindowCreate(const char* title, int32_t width, int32_t height, int32_t samples);
void PlatWindowDestroy(PlatHandle window);
void PlatWindowSetTitle(PlatHandle window, const char* title);
const char* PlatWindowTitle(PlatHandle window);
void PlatWindowShow(PlatHandle window);
void PlatWindowHide(PlatHandle window);
void PlatWindowRaise(PlatHandle window);
void PlatWindowMinimize(PlatHandle window);
bool PlatWindowVisible(PlatHandle window);
// Outer rectangle (decorations included as far as the window system reports them).
void PlatWindowRect(PlatHandle window, int32_t* x, int32_t* y, int32_t* width, int32_t* height);
void PlatWindowClientSize(PlatHandle window, int32_t* width, int32_t* height);
void PlatWindowSetClientSize(PlatHandle window, int32_t width, int32_t height);
void PlatWindowSetPosition(PlatHandle window, int32_t x, int32_t y);
// Desktop coordinates to client coordinates.
void PlatWindowScreenToClient(PlatHandle window, int32_t* x, int32_t* y);

// OpenGL context of a window. MakeCurrent with context 0 detaches.
PlatHandle PlatGlContextCreate(PlatHandle window);
bool PlatGlMakeCurrent(PlatHandle window, PlatHandle context);
void PlatGlContextDelete(PlatHandle context);
// Whether this thread has a current GL context: GL calls are made only then.
bool PlatGlHasCurrentContext();
void PlatGlSwap(PlatHandle window);
bool PlatGlSetSwapInterval(int32_t interval);
void* PlatGlProcAddress(const char* name);

// Message queue. Peek takes the first message for the window (0 = any),
// after translating the SDL events that are pending.
bool PlatMessagePeek(PlatHandle window, PlatMessage* message, bool remove);
// Blocks until a message is queued (an SDL event, a posted message), at
// most 250 ms.
void PlatMessageWait();
// Safe from any thread; wakes a waiting PlatMessageWait.
void PlatMessagePost(const PlatMessage& message);
void PlatMessagePostQuit(int32_t code);
// What the system does with a message the window procedure passes on:
// a close or minimise system command acts on the window; the rest is ignored.
int64_t PlatWindowDefaultProc(const PlatMessage& message);

// The state of a pointer contact named in a pointer message; false when the
// id is unknown.
bool PlatPointerInfoGet(uint32_t pointerId, PlatPointerInfo* info);

// Whether nothing may wait for a user: there is no display, or CI is set.
// Message boxes and file dialogs then answer at once.
bool PlatNoUserPresent();

// A message box that never blocks a headless run: with no display, or when
// CI is set, the text goes to the given fallback (the log) instead.
void PlatMessageBox(const char* title, const char* text, void (*fallback)(const char* text));
