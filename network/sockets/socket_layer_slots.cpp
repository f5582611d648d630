// The slot table and the start-up count.
#include "network/sockets/socket_layer_slots.h"

#include <mutex>
#include <vector>

#include "network/sockets/socket_layer.h"
#include "network/state_reset.h"

namespace {

// Constant-initialised, so every slot is free before any static constructor can call in.
constinit SocketSlot table[kSockSlotCount];
// SockStartup calls not yet matched by SockShutdown; slots can be claimed or filled only while it
// is above zero.
int32_t startupCount = 0;
// Guards claiming and freeing slots and the start-up count; the slots'
// contents belong to the thread that made the socket.
std::mutex tableLock;

bool InTable(int32_t slot) { return slot >= 0 && slot < kSockSlotCount; }

}  // namespace

// A slot still being filled holds kSlotClaimed (-2) and is reported as -1 as well. The acquire
// load pairs with SlotFill's release store, so a caller that gets a socket also sees that slot's
// address and isUdp.
int32_t SlotSocket(int32_t slot) {
  if (!InTable(slot)) return -1;
  const int32_t socket = table[slot].socket.load(std::memory_order_acquire);
  return socket >= 0 ? socket : -1;
}

// No bounds check is made here.
SocketSlot& SlotAt(int32_t slot) { return table[slot]; }

void SockRefreshError() { SockSetLastError(PlatNet().lastError()); }

// Only the first start reserves descriptors; later ones only count. It always gives 1.
int32_t SockStartup() {
  {
    std::lock_guard<std::mutex> hold(tableLock);
    if (startupCount <= 0) {
      PlatNet().reserveDescriptors(kSockSlotCount);
      startupCount = 1;
    } else {
      ++startupCount;
    }
  }
  SockSetLastError(0);
  return 1;
}

void SockShutdown() {
  std::vector<int32_t> open;
  {
    std::lock_guard<std::mutex> hold(tableLock);
    // Only the call that brings the count to zero goes on. A shutdown with no start before it
    // leaves the count at 0.
    if (--startupCount > 0) return;
    startupCount = 0;
    // Claimed slots are passed over: their SlotFill will find the count at zero, close its socket
    // and free the slot.
    for (SocketSlot& s : table) {
      const int32_t socket = s.socket.load(std::memory_order_relaxed);
      if (socket >= 0) {
        s.socket.store(kSlotFree, std::memory_order_release);
        open.push_back(socket);
      }
    }
  }
  // The sockets are closed after the lock is released, so no close is made while holding it.
  for (int32_t socket : open) PlatNet().close(socket);
  SockSetLastError(0);
}

void SockSlotsStateReset() {
  std::lock_guard<std::mutex> hold(tableLock);
  startupCount = 0;
  for (SocketSlot& s : table) {
    s.socket.store(kSlotFree, std::memory_order_release);
    s.address = PlatNetAddress{};
    s.isUdp = 0;
  }
}

int32_t SockStartupCount() {
  std::lock_guard<std::mutex> hold(tableLock);
  return startupCount;
}

// Only looks: the slot is not claimed, so another thread may take it before the caller uses it.
int32_t SockFindFreeSlot() {
  std::lock_guard<std::mutex> hold(tableLock);
  for (int32_t i = 0; i < kSockSlotCount; ++i) {
    if (table[i].socket.load(std::memory_order_relaxed) == kSlotFree) return i;
  }
  SockSetLastError(kSockErrorNoSlot);
  return -1;
}

int32_t SlotClaim() {
  std::lock_guard<std::mutex> hold(tableLock);
  if (startupCount <= 0) {
    SockSetLastError(kNetErrorNotStarted);
    return -1;
  }
  for (int32_t i = 0; i < kSockSlotCount; ++i) {
    if (table[i].socket.load(std::memory_order_relaxed) == kSlotFree) {
      // Marked under the lock, so neither another claim nor SockFindFreeSlot sees it free.
      table[i].socket.store(kSlotClaimed, std::memory_order_relaxed);
      return i;
    }
  }
  SockSetLastError(kSockErrorNoSlot);
  return -1;
}

bool SlotFill(int32_t slot, int32_t socket, const PlatNetAddress& address, bool udp) {
  std::unique_lock<std::mutex> hold(tableLock);
  if (startupCount <= 0) {
    table[slot].socket.store(kSlotFree, std::memory_order_relaxed);
    // The lock is let go before the close.
    hold.unlock();
    PlatNet().close(socket);
    SockSetLastError(kNetErrorNotStarted);
    return false;
  }
  table[slot].address = address;
  table[slot].isUdp = udp ? 1 : 0;
  // Stored last, with release, so a reader that sees the socket also sees the address and isUdp.
  table[slot].socket.store(socket, std::memory_order_release);
  return true;
}

void SlotUnclaim(int32_t slot) {
  std::lock_guard<std::mutex> hold(tableLock);
  table[slot].socket.store(kSlotFree, std::memory_order_relaxed);
}

int32_t SockClose(int32_t slot) {
  int32_t socket = -1;
  {
    std::lock_guard<std::mutex> hold(tableLock);
    if (InTable(slot) && table[slot].socket.load(std::memory_order_relaxed) >= 0) {
      // Exchanged under the lock, so when two threads close the same slot only one gets the
      // socket; the other gets kNetErrorNotSocket.
      socket = table[slot].socket.exchange(kSlotFree, std::memory_order_acq_rel);
    }
  }
  if (socket < 0) {
    SockSetLastError(kNetErrorNotSocket);
    return -1;
  }
  const int32_t result = PlatNet().close(socket);
  SockRefreshError();
  return result;
}

SocketAddress SockGetPeerAddress(int32_t slot) {
  if (SlotSocket(slot) < 0) return SockNoAddress;
  // The address stored by SlotFill, replaced on a UDP socket by each receive's sender.
  return SockAddressFromSockaddr(table[slot].address);
}

SocketAddress SockGetLocalAddress(int32_t slot) {
  const int32_t socket = SlotSocket(slot);
  PlatNetAddress own;
  if (socket < 0 || PlatNet().localAddress(socket, &own) != 0) return SockNoAddress;
  return SockAddressFromSockaddr(own);
}

int32_t SockPollReadable(int32_t slot) { return SockWaitReadable(slot, 0); }

int32_t SockWaitReadable(int32_t slot, int32_t timeoutMs) {
  const int32_t socket = SlotSocket(slot);
  if (socket < 0) {
    SockSetLastError(kNetErrorNotSocket);
    return -1;
  }
  // A negative time-out is taken as 0: a look only.
  const int32_t ready = PlatNet().wait(socket, false, timeoutMs < 0 ? 0 : timeoutMs);
  SockRefreshError();
  if (ready < 0) return -1;
  // 1 readable, -2 nothing readable in time, -1 failure.
  return ready > 0 ? 1 : -2;
}

int32_t SockSetBlocking(int32_t slot, uint8_t blocking) {
  const int32_t socket = SlotSocket(slot);
  // The same code is both stored as the last error and returned.
  const int32_t code = socket < 0 ? kNetErrorNotSocket : PlatNet().setBlocking(socket, blocking != 0);
  SockSetLastError(code);
  return code;
}
