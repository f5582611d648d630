/*
 * Waits on many slots by turning each into its system socket and passing them, with the wake-up's
 * handle when one is given, to the backend's waitMany. SockWake opens its platform object once,
 * under call_once, the first time Handle is called, so threads that signal it at once open only
 * one; without the backend's wake functions the handle stays -1.
 */
#include "network/sockets/socket_wait.h"

#include <vector>

#include "network/sockets/socket_layer.h"
#include "network/sockets/socket_layer_slots.h"

SockWake::~SockWake() {
  const int32_t handle = handle_.load();
  // Closes the object only when Handle opened one.
  if (handle >= 0 && PlatNet().wakeClose) PlatNet().wakeClose(handle);
}

int32_t SockWake::Handle() {
  std::call_once(opened_, [this] {
    if (PlatNet().wakeOpen) handle_.store(PlatNet().wakeOpen());
  });
  return handle_.load();
}

void SockWake::Signal() {
  const int32_t handle = Handle();
  if (handle >= 0 && PlatNet().wakeSignal) PlatNet().wakeSignal(handle);
}

int32_t SockWaitSlots(SockWaitEntry* entries, int32_t count, SockWake* wake, int32_t timeoutMs) {
  if (count < 0 || (count > 0 && !entries) || !PlatNet().waitMany) {
    SockSetLastError(kNetErrorInvalid);
    return -1;
  }
  // The same thread waits on much the same set every time: one buffer each.
  thread_local std::vector<PlatNetWaitItem> items;
  // Resized on every call; the vector keeps its capacity between calls on the same thread.
  items.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    items[i] = PlatNetWaitItem{SlotSocket(entries[i].slot), entries[i].forWriting != 0, false};
  }
  const int32_t ready =
      PlatNet().waitMany(items.data(), count, wake ? wake->Handle() : -1, timeoutMs < 0 ? 0 : timeoutMs);
  SockRefreshError();
  // On a time-out or a failure every entry is cleared, whatever the backend marked.
  for (int32_t i = 0; i < count; ++i) entries[i].ready = ready > 0 && items[i].ready ? 1 : 0;
  return ready;
}
