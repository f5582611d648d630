// Whole-buffer sends and the receives. Where the system would block, a send
// or a wait-all receive that has begun waits with poll for the socket to be
// ready (so it goes on as soon as bytes can move, without spinning) and gives
// up when the peer moves nothing for the stall limit.
#include <chrono>

#include "network/sockets/socket_layer.h"
#include "network/sockets/socket_layer_slots.h"

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the socket until the deadline: true when it became ready; false
// with the last error set (10060 when the time ran out).
bool WaitReady(int32_t socket, bool forWriting, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  const int32_t ready = left > 0 ? PlatNet().wait(socket, forWriting, static_cast<int32_t>(left)) : 0;
  if (ready > 0) return true;
  if (ready == 0) {
    SockSetLastError(kNetErrorTimedOut);
  } else {
    SockRefreshError();
  }
  return false;
}

Clock::time_point DeadlineAfter(int32_t ms) { return Clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0); }

}  // namespace

int32_t SockSendWithin(int32_t slot, const void* bytes, int32_t length, const SocketAddress* destination,
                       int32_t stallMs) {
  const int32_t socket = SlotSocket(slot);
  if (socket < 0) {
    SockSetLastError(kNetErrorNotSocket);
    return -1;
  }
  PlatNetAddress to;
  const bool udp = SlotAt(slot).isUdp != 0;
  if (udp) {
    if (!destination || SockIsNoAddress(*destination)) return -1;
    to = SockAddressToSockaddr(*destination);
  }
  if (length < 1) return 0;
  if (!bytes) {
    SockSetLastError(kNetErrorInvalid);
    return -1;
  }
  const auto* data = static_cast<const uint8_t*>(bytes);
  int32_t sent = 0;
  auto deadline = DeadlineAfter(stallMs);
  while (sent < length) {
    const int32_t n = PlatNet().send(socket, data + sent, length - sent, udp ? &to : nullptr);
    SockRefreshError();
    if (n >= 0) {
      sent += n;
      deadline = DeadlineAfter(stallMs);
      continue;
    }
    if (SockGetLastError() != kNetErrorWouldBlock || !WaitReady(socket, true, deadline)) return -1;
  }
  return length;
}

int32_t SockSend(int32_t slot, const void* bytes, int32_t length, const SocketAddress* destination) {
  return SockSendWithin(slot, bytes, length, destination, kSockStallLimitMs);
}

int32_t SockSendSome(int32_t slot, const void* bytes, int32_t length) {
  const int32_t socket = SlotSocket(slot);
  if (socket < 0 || SlotAt(slot).isUdp) {
    SockSetLastError(kNetErrorNotSocket);
    return -1;
  }
  if (length < 1) return 0;
  const int32_t n = PlatNet().send(socket, static_cast<const uint8_t*>(bytes), length, nullptr);
  SockRefreshError();
  if (n >= 0) return n;
  return SockGetLastError() == kNetErrorWouldBlock ? 0 : -1;
}

int32_t SockReceive(int32_t slot, void* buffer, int32_t length, uint8_t waitAll) {
  const int32_t socket = SlotSocket(slot);
  if (socket < 0) {
    SockSetLastError(kNetErrorNotSocket);
    return -1;
  }
  // A read of nothing would look like a closed connection.
  if (length < 1 || !buffer) {
    SockSetLastError(kNetErrorInvalid);
    return -1;
  }
  SocketSlot& entry = SlotAt(slot);
  PlatNetAddress* from = nullptr;
  if (entry.isUdp) {
    entry.address = PlatNetAddress{};
    entry.address.family = SockAddressFamily();
    from = &entry.address;
  }
  auto* into = static_cast<uint8_t*>(buffer);
  int32_t got = 0;
  auto deadline = DeadlineAfter(kSockStallLimitMs);
  for (;;) {
    const int32_t n = PlatNet().receive(socket, into + got, length - got, from);
    SockRefreshError();
    if (n == 0) return 0;
    if (n > 0) {
      got += n;
      if (!waitAll || got == length) return got;
      deadline = DeadlineAfter(kSockStallLimitMs);
      continue;
    }
    const int32_t error = SockGetLastError();
    if (error == kNetErrorReset) return 0;
    if (error != kNetErrorWouldBlock) return -1;
    if (got == 0) return -2;
    if (!WaitReady(socket, false, deadline)) return -1;
  }
}
