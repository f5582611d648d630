/*
 * Puts the platform window layer on SDL: windows with OpenGL contexts, a message queue, touch
 * contacts and a message box. SDL events are pulled by PumpSdl or PlatMessageWait, turned into
 * PlatMessages by Translate, and pushed onto a deque behind a mutex, where PlatMessagePeek reads
 * them in order. PlatMessagePost adds messages from outside and pushes a registered SDL event so
 * that a waiting SDL_WaitEventTimeout returns. Window handles are SDL_Window pointers checked
 * against liveWindows, so window calls on an unknown or destroyed handle do nothing.
 * PlatWindowStateReset destroys every live window and empties the queue, the contacts and the
 * newest window.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_events_internal.h"
#include "platform/state_reset.h"
#include "platform/window/window.h"

namespace {

// Windows this layer made and has not destroyed: a handle that is gone (a
// window destroyed twice, a title set after the end) reaches SDL as null,
// which SDL refuses safely.
std::vector<PlatHandle> liveWindows;

// Linear scan of liveWindows; a handle not found gives null, which callers test before any SDL
// call.
SDL_Window* Sdl(PlatHandle window) {
  for (PlatHandle live : liveWindows) {
    if (live == window) return reinterpret_cast<SDL_Window*>(window);
  }
  return nullptr;
}
PlatHandle Handle(SDL_Window* window) { return reinterpret_cast<PlatHandle>(window); }

// Guards queue: Push, PlatMessagePost, PlatMessagePeek, QueueEmpty, PlatWindowDestroy and
// PlatWindowStateReset all take it before touching the deque.
std::mutex queueLock;
std::deque<PlatMessage> queue;
// An SDL user event type registered once by PlatVideoInit; while it is 0, PlatMessagePost queues
// without waking.
Uint32 wakeEventType = 0;
// The window most recently created; it receives events with no window id and SDL_QUIT, and becomes
// 0 (not an older window) when it is destroyed.
PlatHandle newestWindow = 0;

// The window system sends an inactive window no stream of messages as some
// systems do, so a wait also ends after this long: the idle step and the
// pause loop keep turning at their own pace.
constexpr Uint32 kWaitLimitMs = 250;

// Finger contacts keep small pointer ids of our own (1..kMaxPointers), so
// the low 16 bits of a message's word parameter name them.
constexpr int kMaxPointers = 32;
// One touch slot: finger is SDL's id, used marks the slot taken, and info holds the last screen
// position and button flags that PlatPointerInfoGet hands out.
struct Contact {
  SDL_FingerID finger = 0;
  bool used = false;
  PlatPointerInfo info;
};
// Slot i is pointer id i + 1.
Contact contacts[kMaxPointers];

// Messages for window 0 are dropped here, so an event whose window no longer exists leaves no
// message.
void Push(PlatHandle window, uint32_t code, int64_t wParam, int64_t lParam = 0) {
  if (window == 0) return;
  std::lock_guard<std::mutex> lock(queueLock);
  queue.push_back(PlatMessage{window, code, wParam, lParam});
}

// The window an event belongs to: an event of no window goes to the newest
// one; an event of a window already destroyed (its focus lost as it went,
// still waiting in SDL's queue) belongs to no window and is dropped (0).
PlatHandle WindowOf(Uint32 windowId) {
  if (windowId == 0) return newestWindow;
  // SDL returns null for the id of a window already destroyed.
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  return window ? Handle(window) : 0;
}

// Finds the slot of a known finger first; only a finger going down may take a free slot. With all
// 32 slots taken, or for motion or lift of an unknown finger, it gives -1 and the event is
// ignored.
int ContactFor(SDL_FingerID finger, bool create) {
  for (int i = 0; i < kMaxPointers; ++i) {
    if (contacts[i].used && contacts[i].finger == finger) return i;
  }
  if (!create) return -1;
  for (int i = 0; i < kMaxPointers; ++i) {
    if (!contacts[i].used) {
      contacts[i] = Contact{finger, true, {}};
      return i;
    }
  }
  return -1;
}

// SDL gives finger positions from 0 to 1 across the window; they are scaled by the client size and
// offset by the window position. Window at (100, 50) sized 800x600 with e.x 0.5 and e.y 0.25 gives
// (500, 200).
void TranslateFinger(const SDL_TouchFingerEvent& e) {
  const bool down = e.type == SDL_FINGERDOWN;
  int index = ContactFor(e.fingerId, down);
  if (index < 0) return;
  PlatHandle window = WindowOf(e.windowID);
  int32_t x = 0, y = 0, w = 0, h = 0;
  if (Sdl(window)) {
    SDL_GetWindowPosition(Sdl(window), &x, &y);
    SDL_GetWindowSize(Sdl(window), &w, &h);
  }
  Contact& contact = contacts[index];
  contact.info.x = x + static_cast<int32_t>(e.x * static_cast<float>(w));
  contact.info.y = y + static_cast<int32_t>(e.y * static_cast<float>(h));
  uint32_t code = kMsgPointerUpdate;
  if (e.type == SDL_FINGERDOWN) code = kMsgPointerDown;
  if (e.type == SDL_FINGERUP) code = kMsgPointerUp;
  // A lift clears the flags to 0, which PlatPointerInfoGet takes as the sign to free the slot
  // after it is read.
  contact.info.flags = e.type == SDL_FINGERUP ? 0u : uint32_t{kPointerFirstButton};
  // The word parameter carries the pointer id, the slot index plus one.
  Push(window, code, index + 1);
}

// SDL event types not listed below produce no message; mouse motion and wheel go to the input
// layer instead of the queue.
void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Activation carries 1 on focus gained and 0 on focus lost.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Push(WindowOf(e.window.windowID), kMsgActivate, 1);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Push(WindowOf(e.window.windowID), kMsgActivate, 0);
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) Push(WindowOf(e.window.windowID), kMsgClose, 0);
      break;
    case SDL_QUIT:
      // A quit request from the system becomes a close message to the newest window.
      if (newestWindow) Push(newestWindow, kMsgClose, 0);
      break;
    case SDL_KEYDOWN: {
      PlatHandle window = WindowOf(e.key.windowID);
      Push(window, kMsgKeyDown, PlatKeyFromScancode(e.key.keysym.scancode));
      // SDL sends no text for these keys; the typed characters are made here.
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_RETURN:
        // 13, 8 and 9 are the carriage return, backspace and tab character codes.
        case SDL_SCANCODE_KP_ENTER: Push(window, kMsgChar, 13); break;
        case SDL_SCANCODE_BACKSPACE: Push(window, kMsgChar, 8); break;
        case SDL_SCANCODE_TAB: Push(window, kMsgChar, 9); break;
        default: break;
      }
      break;
    }
    case SDL_KEYUP:
      // Only a key released while Alt is held gives a message; other key releases are not
      // reported.
      if (e.key.keysym.mod & KMOD_ALT) Push(WindowOf(e.key.windowID), kMsgSysKeyUp, 0);
      break;
    case SDL_TEXTINPUT: {
      PlatHandle window = WindowOf(e.text.windowID);
      // Each byte of SDL's UTF-8 text is its own char message, so "é" arrives as two messages,
      // 0xC3 then 0xA9; the size bound stops at the array's end even without a terminating 0.
      for (const char* p = e.text.text; *p && p < e.text.text + sizeof(e.text.text); ++p) {
        Push(window, kMsgChar, static_cast<uint8_t>(*p));
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(e.tfinger);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      SdlMouseDeviceTake(e);
      break;
    default:
      break;
  }
}

void PumpSdl() {
  // Before video is started there is no SDL queue to read.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
}

bool QueueEmpty() {
  std::lock_guard<std::mutex> lock(queueLock);
  return queue.empty();
}

// Texts for the message box are shown as UTF-8; bytes that do not form
// UTF-8 are taken as Windows-1252 letters of the Latin-1 range.
std::string ToUtf8(const char* text) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    unsigned char c = *p;
    // A lead byte F0 to F7 expects 3 continuation bytes, C2 to DF expects 1, other bytes from E0
    // up expect 2; ASCII and continuation bytes expect none.
    int follow = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    bool valid = follow > 0;
    // Each following byte must have the form 10xxxxxx; a terminating 0 fails the test, so the
    // check never reads past the end.
    for (int i = 1; valid && i <= follow; ++i) valid = (p[i] & 0xC0) == 0x80;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (valid) {
      out.append(reinterpret_cast<const char*>(p), follow + 1);
      p += follow;
    } else {
      // The byte becomes the two-byte UTF-8 form of the same value: 0xE9 not followed by
      // continuation bytes gives C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

bool PlatVideoInit() {
  // Once video is up, later calls return at once; the first call also starts the events subsystem
  // and registers the wake event.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  if (wakeEventType == 0) wakeEventType = SDL_RegisterEvents(1);
  return true;
}

void PlatDesktopSize(int32_t* width, int32_t* height) {
  SDL_DisplayMode mode{};
  // With no video or no display mode, both sizes are 0.
  if (!PlatVideoInit() || SDL_GetDesktopDisplayMode(0, &mode) != 0) mode.w = mode.h = 0;
  if (width) *width = mode.w;
  if (height) *height = mode.h;
}

int32_t PlatDesktopBitsPerPixel() {
  SDL_DisplayMode mode{};
  // 24 bits when the display mode cannot be read.
  if (!PlatVideoInit() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 24;
  return static_cast<int32_t>(SDL_BITSPERPIXEL(mode.format));
}

PlatHandle PlatWindowCreate(const char* title, int32_t width, int32_t height, int32_t samples) {
  if (!PlatVideoInit()) return 0;
  // A size of 0 or less falls back to 640x480.
  if (width <= 0) width = 640;
  if (height <= 0) height = 480;
  // Resetting first keeps attributes asked for by an earlier window from carrying over to this
  // one.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Samples of 0 or less turn multisampling off.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
  SDL_Window* window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return 0;
  // Turned on so that typed text arrives as SDL_TEXTINPUT events.
  SDL_StartTextInput();
  newestWindow = Handle(window);
  liveWindows.push_back(newestWindow);
  return newestWindow;
}

void PlatWindowDestroy(PlatHandle window) {
  // An unknown handle is ignored, so destroying a window twice does nothing the second time.
  SDL_Window* sdl = Sdl(window);
  if (!sdl) return;
  SDL_DestroyWindow(sdl);
  liveWindows.erase(std::find(liveWindows.begin(), liveWindows.end(), window));
  // The newest window is not passed back to an older one; events without a window id are dropped
  // until another is created.
  if (newestWindow == window) newestWindow = 0;
  std::lock_guard<std::mutex> lock(queueLock);
  for (auto it = queue.begin(); it != queue.end();) {
    // Queued messages of the destroyed window are removed; erase returns the next element.
    it = it->window == window ? queue.erase(it) : it + 1;
  }
}

void PlatWindowStateReset() {
  while (!liveWindows.empty()) PlatWindowDestroy(liveWindows.back());
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    // SDL's own pending events are pumped and thrown away so none of the destroyed windows reaches
    // a later peek.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  std::lock_guard<std::mutex> lock(queueLock);
  queue.clear();
  // Every touch slot returns to unused, so pointer ids start again from 1.
  for (Contact& contact : contacts) contact = Contact{};
  newestWindow = 0;
}

void PlatWindowSetTitle(PlatHandle window, const char* title) {
  // SDL takes titles as UTF-8, so the title goes through ToUtf8 first.
  if (Sdl(window)) SDL_SetWindowTitle(Sdl(window), ToUtf8(title ? title : "").c_str());
}

const char* PlatWindowTitle(PlatHandle window) {
  SDL_Window* sdl = Sdl(window);
  return sdl ? SDL_GetWindowTitle(sdl) : "";
}

void PlatWindowShow(PlatHandle window) {
  if (Sdl(window)) SDL_ShowWindow(Sdl(window));
}

void PlatWindowHide(PlatHandle window) {
  if (Sdl(window)) SDL_HideWindow(Sdl(window));
}

void PlatWindowRaise(PlatHandle window) {
  if (Sdl(window)) SDL_RaiseWindow(Sdl(window));
}

void PlatWindowMinimize(PlatHandle window) {
  if (Sdl(window)) SDL_MinimizeWindow(Sdl(window));
}

bool PlatWindowVisible(PlatHandle window) {
  return Sdl(window) && (SDL_GetWindowFlags(Sdl(window)) & SDL_WINDOW_SHOWN) != 0;
}

// Gives the outer rectangle: the client position moved back by the borders and the size grown by
// them. Client at (100, 80), 800x600, with top border 30 and the others 5 gives (95, 50) and
// 810x635. If the border query fails, the client rectangle is given.
void PlatWindowRect(PlatHandle window, int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
  int px = 0, py = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
  if (Sdl(window)) {
    SDL_GetWindowPosition(Sdl(window), &px, &py);
    SDL_GetWindowSize(Sdl(window), &w, &h);
    if (SDL_GetWindowBordersSize(Sdl(window), &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  }
  if (x) *x = px - left;
  if (y) *y = py - top;
  if (width) *width = w + left + right;
  if (height) *height = h + top + bottom;
}

void PlatWindowClientSize(PlatHandle window, int32_t* width, int32_t* height) {
  int w = 0, h = 0;
  if (Sdl(window)) SDL_GetWindowSize(Sdl(window), &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

void PlatWindowSetClientSize(PlatHandle window, int32_t width, int32_t height) {
  // Sizes of 0 or less are ignored.
  if (Sdl(window) && width > 0 && height > 0) SDL_SetWindowSize(Sdl(window), width, height);
}

void PlatWindowSetPosition(PlatHandle window, int32_t x, int32_t y) {
  if (Sdl(window)) SDL_SetWindowPosition(Sdl(window), x, y);
}

// Subtracts the client origin on screen; with an unknown window the coordinates stay unchanged.
void PlatWindowScreenToClient(PlatHandle window, int32_t* x, int32_t* y) {
  int px = 0, py = 0;
  if (Sdl(window)) SDL_GetWindowPosition(Sdl(window), &px, &py);
  if (x) *x -= px;
  if (y) *y -= py;
}

PlatHandle PlatGlContextCreate(PlatHandle window) {
  SDL_Window* sdl = Sdl(window);
  if (!sdl) return 0;
  // A context SDL fails to make comes back as 0.
  return reinterpret_cast<PlatHandle>(SDL_GL_CreateContext(sdl));
}

bool PlatGlMakeCurrent(PlatHandle window, PlatHandle context) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  SDL_Window* sdl = Sdl(window);
  // A context with an unknown window fails; no window with context 0 passes null for both,
  // releasing the current context.
  if (!sdl && context) return false;
  return SDL_GL_MakeCurrent(sdl, reinterpret_cast<SDL_GLContext>(context)) == 0;
}

void PlatGlContextDelete(PlatHandle context) {
  if (context) SDL_GL_DeleteContext(reinterpret_cast<SDL_GLContext>(context));
}

bool PlatGlHasCurrentContext() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GL_GetCurrentContext() != nullptr;
}

void PlatGlSwap(PlatHandle window) {
  if (Sdl(window)) SDL_GL_SwapWindow(Sdl(window));
}

bool PlatGlSetSwapInterval(int32_t interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void* PlatGlProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

// Reads SDL's pending events first, then returns the oldest queued message for the window; window
// 0 matches every message. With remove false the message stays queued.
bool PlatMessagePeek(PlatHandle window, PlatMessage* message, bool remove) {
  PumpSdl();
  std::lock_guard<std::mutex> lock(queueLock);
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    // Like a filtered peek: a window filter never sees messages posted to no window.
    if (window != 0 && it->window != window) continue;
    if (message) *message = *it;
    if (remove) queue.erase(it);
    return true;
  }
  return false;
}

// Returns once the queue holds a message or 250 ms have passed. SDL is waited on in 50 ms steps so
// the limit is checked between them; before video is started the loop sleeps 5 ms at a time. A
// wake event is translated to nothing, but it ends the SDL wait so the queue is checked again.
void PlatMessageWait() {
  PumpSdl();
  const Uint32 start = SDL_GetTicks();
  while (QueueEmpty() && SDL_GetTicks() - start < kWaitLimitMs) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      SDL_Delay(5);
      continue;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 50)) Translate(e);
  }
}

void PlatMessagePost(const PlatMessage& message) {
  {
    std::lock_guard<std::mutex> lock(queueLock);
    queue.push_back(message);
  }
  // The wake is pushed only after the message is queued and the lock released, so the woken wait
  // finds the queue non-empty.
  if (wakeEventType != 0 && SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event wake{};
    wake.type = wakeEventType;
    SDL_PushEvent(&wake);
  }
}

// Posted to window 0, so only a peek with no window filter returns it.
void PlatMessagePostQuit(int32_t code) { PlatMessagePost(PlatMessage{0, kMsgQuit, code, 0}); }

int64_t PlatWindowDefaultProc(const PlatMessage& message) {
  if (message.code == kMsgSysCommand) {
    // The low 4 bits of the command are masked off before it is compared.
    uint32_t command = static_cast<uint32_t>(message.wParam) & 0xFFF0u;
    // A close command is queued as a close message; the result is 0 for every message.
    if (command == kSysCommandClose) Push(message.window, kMsgClose, 0);
    if (command == kSysCommandMinimize) PlatWindowMinimize(message.window);
  }
  return 0;
}

bool PlatPointerInfoGet(uint32_t pointerId, PlatPointerInfo* info) {
  // Ids outside 1..32 and free slots give false and leave info untouched.
  if (pointerId < 1 || pointerId > kMaxPointers || !contacts[pointerId - 1].used) return false;
  if (info) *info = contacts[pointerId - 1].info;
  // A contact that went up is forgotten once its last state was read.
  if (contacts[pointerId - 1].info.flags == 0) contacts[pointerId - 1].used = false;
  return true;
}

bool PlatNoUserPresent() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool headless = (!display || !*display) && (!wayland || !*wayland);
  // No user when neither DISPLAY nor WAYLAND_DISPLAY is set to a non-empty value, or when CI is
  // set at all, even empty.
  return headless || std::getenv("CI") != nullptr;
}

void PlatMessageBox(const char* title, const char* text, void (*fallback)(const char* text)) {
  // With no user, or when SDL cannot show the box, the fallback gets the text as given, not
  // converted to UTF-8.
  if (PlatNoUserPresent() ||
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, ToUtf8(title).c_str(), ToUtf8(text).c_str(), nullptr) != 0) {
    if (fallback) fallback(text);
  }
}
