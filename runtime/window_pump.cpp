#include "runtime/window_pump.h"

#include "platform/window/window.h"
#include "runtime/window_proc.h"

namespace {

void Handle(const PlatMessage& message) {
  if (message.code == kMsgChar) TypedCharPush(static_cast<uint8_t>(message.wParam & 0xFF));
  // Key presses come with their typed characters already made by the platform.
  WindowProc(message);
}

}  // namespace

int32_t WindowPumpMessages(OpenGLSorvanti* renderer, MessageHook hook, bool wait) {
  if (wait) PlatMessageWait();
  const uintptr_t window = renderer ? RendererServiceGet().window(renderer) : 0;
  PlatMessage message;
  if (!hook) {
    while (PlatMessagePeek(window, &message, true)) Handle(message);
    return 1;
  }
  while (PlatMessagePeek(window, &message, false)) {
    hook();
    // When the hook took the message itself, the next one (if any) is handled.
    if (!PlatMessagePeek(window, &message, true)) break;
    Handle(message);
  }
  return 1;
}
