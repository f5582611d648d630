// The socket table inside the layer: the slots, their claiming and freeing,
// and the start-up count. A slot is claimed under the table's lock before its
// socket exists, so two threads making sockets at once never share a slot.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/net/net.h"

constexpr int32_t kSlotFree = -1;
constexpr int32_t kSlotClaimed = -2;

// Constant-initialised: every slot is free before any code runs.
struct SocketSlot {
  // The system socket; kSlotFree when the slot is free, kSlotClaimed while
  // its socket is being made.
  std::atomic<int32_t> socket{kSlotFree};
  // The peer of a connected socket, the bound address of a listening or UDP
  // socket, the sender of a UDP socket's last datagram.
  PlatNetAddress address{};
  uint8_t isUdp = 0;
};

// The socket of a slot in use; -1 for a free slot or an index outside the table.
int32_t SlotSocket(int32_t slot);
// The slot itself; only for an index SlotSocket accepted.
SocketSlot& SlotAt(int32_t slot);

// The lowest free slot, claimed; -1 with last error 8 (none free) or 10093
// (the layer is not started).
int32_t SlotClaim();
// Puts the new socket into a claimed slot. False when the layer was released
// meanwhile: the socket is then closed, the slot freed, last error 10093.
bool SlotFill(int32_t slot, int32_t socket, const PlatNetAddress& address, bool udp);
// Gives a claimed slot back unused.
void SlotUnclaim(int32_t slot);

// Stores the backend's error of its last call as the last error.
void SockRefreshError();
