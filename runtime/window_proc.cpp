/*
 * Holds the main window's procedure and the engine state it feeds. Activation messages drive the
 * pause flag and the caption. Pointer messages fill the touch slots through an entry point
 * resolved by the declaration registry, and typed characters wait in the input service's queue.
 */
#include "runtime/window_proc.h"

#include <cstdio>

#include "runtime/system/dll_binding.h"
#include "runtime/engine_end.h"
#include "runtime/engine_start.h"
#include "runtime/engine_state.h"
#include "runtime/log_file.h"
#include "runtime/pause.h"
#include "runtime/services/input_service.h"
#include "runtime/services/renderer_service.h"

namespace {

constexpr int32_t kTypedQueueLimit = 16;

void ShowCaption(bool paused) {
  DynString title = StrCopy(CaptionText());
  if (paused) StrAppendCStr(title, " <pause>");
  PlatWindowSetTitle(Engine().mainWindow, title.c_str());
}

void Activate(int64_t wParam) {
  EngineState& e = Engine();
  // Only the low 16 bits give the state: 0 deactivates and pauses, 1 and 2 activate and resume,
  // and any other value changes nothing. While debugSwitch is set, neither pausing nor resuming
  // happens.
  const int64_t state = wParam & 0xFFFF;
  if (state == 0) {
    if (e.debugSwitch) return;
    PauseSet(true);
    // The caption changes only when PauseSet has left the flag in the state that was asked for.
    if (e.paused) ShowCaption(true);
  } else if (state == 1 || state == 2) {
    if (e.debugSwitch) return;
    PauseSet(false);
    if (!e.paused) ShowCaption(false);
  }
}

int64_t Pointer(const PlatMessage& message) {
  const int32_t kind = message.code == kMsgPointerDown ? 1 : message.code == kMsgPointerUp ? -1 : 0;
  TouchHandlePointer(kind, static_cast<uint16_t>(message.wParam & 0xFFFF));
  return PlatWindowDefaultProc(message);
}

}  // namespace

void TouchHandlePointer(int32_t kind, uint16_t pointerId) {
  EngineState& e = Engine();
  PlatPointerInfo info;
  // A contact whose state cannot be read changes no slot.
  if (pointerId == 0 || !e.getPointerTouchInfoEntry || !e.getPointerTouchInfoEntry(pointerId, &info)) return;
  TouchSlot* slot = nullptr;
  for (TouchSlot& s : e.touchSlots) {
    if (s.pointerId == pointerId) {
      slot = &s;
      break;
    }
  }
  // The first free slot is taken only when the contact has no slot of its own.
  for (TouchSlot& s : e.touchSlots) {
    if (slot) break;
    if (s.pointerId == 0) slot = &s;
  }
  if (!slot) return;  // 32 contacts down: the others wait for one to go
  int32_t buttons = 0;
  if (info.flags & kPointerFirstButton) buttons += 1;
  if (info.flags & kPointerSecondButton) buttons += 2;
  if (info.flags & kPointerThirdButton) buttons += 4;
  if (kind == 0) {
    slot->buttons = buttons;
  } else if (kind == 1) {
    slot->buttons |= buttons;
    slot->pointerId = pointerId;
  } else if (kind == -1) {
    // Releasing keeps only the buttons still held: a slot at 3 whose first button goes up reads 2
    // from the flags, and 3 & 2 leaves 2.
    slot->buttons &= buttons;
    slot->pointerId = 0;
  }
  int32_t x = info.x, y = info.y;
  PlatWindowScreenToClient(e.mainWindow, &x, &y);
  slot->x = x;
  slot->y = y;
}

int64_t WindowProc(const PlatMessage& message) {
  switch (message.code) {
    case kMsgActivate:
      Activate(message.wParam);
      return 0;
    case kMsgClose:
      EngineEnd();
      // Only an end already under way returns here.
      PlatWindowDestroy(message.window);
      PlatMessagePostQuit(0);
      return 0;
    case kMsgEraseBackground:
      return 1;
    case kMsgSysKeyUp:
      return 0;
    case kMsgSysCommand: {
      const uint32_t command = static_cast<uint32_t>(message.wParam) & 0xFFF0u;
      if (command == kSysCommandScreenSave || command == kSysCommandMonitorPower) return 0;
      // A close from the system menu posts the quit and is still passed on to the default
      // procedure.
      if (command == kSysCommandClose) PlatMessagePostQuit(0);
      return PlatWindowDefaultProc(message);
    }
    case kMsgPointerUpdate:
    case kMsgPointerDown:
    case kMsgPointerUp:
      return Pointer(message);
    default:
      return PlatWindowDefaultProc(message);
  }
}

void TypedCharPush(uint8_t c) {
  if (c == 0) return;
  // 13 is turned into 10 before the control-character test, so a carriage return survives as a
  // line end, while 27 or 7 are dropped.
  if (c == 13) c = 10;
  if (c < 32 && c != 8 && c != 9 && c != 10) return;
  InputDevices* input = Engine().input;
  if (!input) return;
  GrowArray<uint8_t>* queue = InputServiceGet().typedQueue(input);
  // When 16 characters are already waiting, a 17th is dropped rather than written over an older
  // one.
  if (queue->count >= kTypedQueueLimit) return;
  queue->Append(c);
}

void PointerInputStaticInit() {
  EngineState& e = Engine();
  for (TouchSlot& slot : e.touchSlots) slot = TouchSlot{};
  DeclareFunction("user32.dll", "GetPointerTouchInfo", &e.getPointerTouchInfoEntry);
  // The two module names differ only in case; DeclareResolve lower-cases them, so both entries
  // come from one loaded module.
  DeclareFunction("User32.dll", "EnableMouseInPointer", &e.enableMouseInPointerEntry);
}

uintptr_t WindowGetHandle() { return Engine().mainWindow; }

int32_t GfxBackupTextures(int32_t value) {
  OpenGLSorvanti* renderer = Engine().renderer;
  if (!renderer) return 0;
  return RendererServiceGet().backupTextures(renderer, value != 0) ? 1 : 0;
}

void ScreenSizeNotify(int32_t width, int32_t height) {
  char line[64];
  std::snprintf(line, sizeof(line), "vtl_notify_screen_size %dx%d\n", width, height);
  LogAppend(line);
  EngineState& e = Engine();
  // The desktop size and the project size both take the new size, so ScreenSizeGet reports it at
  // once.
  e.desktopWidth = width;
  e.desktopHeight = height;
  e.windowWidth = width;
  e.windowHeight = height;
  if (e.renderer) RendererServiceGet().setWindowSize(e.renderer, width, height);
}

void ScreenSizeGet(int32_t* width, int32_t* height) {
  if (width) *width = Engine().windowWidth;
  if (height) *height = Engine().windowHeight;
}
