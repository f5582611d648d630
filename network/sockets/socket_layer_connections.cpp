// Making sockets: listening, accepting, connecting with a time-out, and UDP.
// A socket made before a failure is closed again and its slot freed.
#include <atomic>

#include "network/sockets/socket_layer.h"
#include "network/sockets/socket_layer_slots.h"
#include "network/state_reset.h"

namespace {

std::atomic<int32_t> addressFamily{kSockFamilyIpv4};

// The bind address of listening and UDP sockets: every address of the
// selected family, at port (host order).
PlatNetAddress AnyAddressAt(uint16_t port) {
  SocketAddress any = SockAnyAddress;
  any.family = addressFamily.load(std::memory_order_relaxed);
  any.port = SockNetOrder16(port);
  return SockAddressToSockaddr(any);
}

// Closes a socket that never reached its slot, keeping the error that ended it.
int32_t Abandon(int32_t slot, int32_t socket) {
  const int32_t error = PlatNet().lastError();
  if (socket >= 0) PlatNet().close(socket);
  if (slot >= 0) SlotUnclaim(slot);
  SockSetLastError(error);
  return -1;
}

// The address the system bound, with the port it chose; the asked one when
// it cannot tell.
PlatNetAddress BoundAddress(int32_t socket, const PlatNetAddress& asked) {
  PlatNetAddress bound;
  return PlatNet().localAddress(socket, &bound) == 0 ? bound : asked;
}

}  // namespace

int32_t SockSelectFamily(int32_t version) {
  const int32_t family = SockFamilyOf(version);
  addressFamily.store(family, std::memory_order_relaxed);
  return family;
}

int32_t SockAddressFamily() { return addressFamily.load(std::memory_order_relaxed); }

void SockFamilyStateReset() { addressFamily.store(kSockFamilyIpv4, std::memory_order_relaxed); }

int32_t SockListenTcp(uint16_t port) {
  const int32_t slot = SlotClaim();
  if (slot < 0) return -1;
  const PlatNetAddress asked = AnyAddressAt(port);
  const int32_t socket = PlatNet().open(asked.family, false);
  if (socket < 0) return Abandon(slot, -1);
  PlatNet().setReuseAddress(socket);
  if (PlatNet().bind(socket, asked) != 0 || PlatNet().listen(socket, 10) != 0) return Abandon(slot, socket);
  if (!SlotFill(slot, socket, BoundAddress(socket, asked), false)) return -1;
  SockSetLastError(0);
  return slot;
}

int32_t SockAcceptTcp(int32_t listenSlot, SocketAddress* peer) {
  const int32_t listener = SlotSocket(listenSlot);
  if (listener < 0) {
    SockSetLastError(kNetErrorNotSocket);
    return -1;
  }
  if (SlotAt(listenSlot).isUdp) {
    SockSetLastError(0);
    return -1;
  }
  PlatNetAddress from;
  const int32_t socket = PlatNet().accept(listener, &from);
  if (socket < 0) {
    SockRefreshError();
    return -1;
  }
  const int32_t slot = SlotClaim();
  if (slot < 0) {
    const int32_t error = SockGetLastError();
    PlatNet().close(socket);
    SockSetLastError(error);
    return -1;
  }
  if (!SlotFill(slot, socket, from, false)) return -1;
  if (peer) *peer = SockAddressFromSockaddr(from);
  SockSetLastError(0);
  return slot;
}

int32_t SockConnectTcp(const SocketAddress& address, int32_t timeoutMs) {
  if (SockIsNoAddress(address)) return -1;
  const int32_t slot = SlotClaim();
  if (slot < 0) return -1;
  const PlatNetAddress target = SockAddressToSockaddr(address);
  const int32_t socket = PlatNet().open(address.family, false);
  if (socket < 0) return Abandon(slot, -1);
  if (!SlotFill(slot, socket, target, false)) return -1;

  if (PlatNet().connect(socket, target) != 0) {
    int32_t error = PlatNet().lastError();
    if (error == kNetErrorWouldBlock || error == kNetErrorInProgress) {
      const int32_t wait = timeoutMs < 1 || timeoutMs > kSockConnectLimitMs ? kSockConnectLimitMs : timeoutMs;
      const int32_t connected = PlatNet().connectWait(socket, wait);
      error = connected == 0 ? kSockErrorConnectTimedOut : PlatNet().lastError();
      if (connected == 1) error = 0;
    }
    if (error != 0) {
      // The close would leave its own result as the last error; the reason
      // the connection failed is what the caller needs to read.
      SockClose(slot);
      SockSetLastError(error);
      return -1;
    }
  }
  SockSetLastError(0);
  return slot;
}

int32_t SockOpenUdp(uint16_t port) {
  const int32_t slot = SlotClaim();
  if (slot < 0) return -1;
  PlatNetAddress address = AnyAddressAt(port);
  const int32_t socket = PlatNet().open(address.family, true);
  if (socket < 0) return Abandon(slot, -1);
  PlatNet().setReuseAddress(socket);
  if (port != 0) {
    if (PlatNet().bind(socket, address) != 0) return Abandon(slot, socket);
    address = BoundAddress(socket, address);
  }
  PlatNet().setBroadcast(socket);
  if (!SlotFill(slot, socket, address, true)) return -1;
  SockSetLastError(0);
  return slot;
}
