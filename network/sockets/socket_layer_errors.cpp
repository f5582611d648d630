// The layer's last error and its text. Both belong to the calling thread, as
// the system's own socket error does, so the worker's calls never overwrite
// what the main thread is about to read.
#include <cstdio>

#include "network/sockets/socket_layer.h"
#include "network/state_reset.h"

namespace {

thread_local int32_t lastError = 0;

// The layer's own codes have their own texts; the rest are the system's.
const char* OwnText(int32_t code) {
  switch (code) {
    case kSockErrorNoSlot:
      return "No free socket slot";
    case kNetErrorNotStarted:
      return "The socket layer is not started";
    default:
      return nullptr;
  }
}

}  // namespace

int32_t SockGetLastError() { return lastError; }

void SockSetLastError(int32_t code) { lastError = code; }

void SockErrorStateReset() { lastError = 0; }

const char* SockLastErrorText() {
  thread_local char text[544];
  char message[512];
  const char* own = OwnText(lastError);
  if (own) {
    std::snprintf(message, sizeof message, "%s", own);
  } else if (!PlatNet().errorText(lastError, message, static_cast<int32_t>(sizeof message)) || !message[0]) {
    text[0] = 0;
    return text;
  }
  std::snprintf(text, sizeof text, "%d %s", lastError, message);
  return text;
}
