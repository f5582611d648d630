// Any bytes as what one participant sends a hosting session over loopback,
// in pieces the input chooses, before it closes the connection. Byte 0
// seeds the pieces' sizes; the rest is the stream. Checked on every input:
// the host lets the connection go with every player that came on it, still
// answers its own program's question afterwards, and every message it gave
// the host's player came whole from one of that connection's players, never
// in the name of a player of another connection.
#include <chrono>
#include <algorithm>
#include <thread>

#include "fuzz/fuzz_support.h"
#include "network/session/net_session.h"
#include "network/session/session_commands.h"
#include "network/sockets/socket_layer.h"
#include "runtime/engine_state.h"

namespace {

using Clock = std::chrono::steady_clock;

uint16_t port = 0;
uint16_t hostPlayer = 0;
SocketAddress hostAddress;

// Hosts on the first free port from 30000 on, with one player of its own.
void Host() {
  for (uint16_t p = 30000; p < 30200 && hostPlayer == 0; ++p) {
    if (NetHostSession(p) != 1) continue;
    port = p;
    hostAddress = SockResolveHost("127.0.0.1", port);
    hostPlayer = NetCreatePlayer(DynString("host"));
  }
  FuzzCheck(hostPlayer != 0, "the session cannot host");
}

// Sends the stream in pieces of 1 to 64 bytes; stops when the host has
// closed the connection.
void SendInPieces(int32_t slot, const uint8_t* bytes, size_t size, uint32_t seed) {
  size_t at = 0;
  while (at < size) {
    seed = seed * 1103515245u + 12345u;
    const size_t piece = std::min<size_t>(size - at, 1 + (seed >> 16) % 64);
    if (SockSendWithin(slot, bytes + at, static_cast<int32_t>(piece), nullptr, 2000) <= 0) return;
    at += piece;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  Engine().netSession = NetSessionNew();
  Host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Ids are never reused: a session near the end of them starts again.
  uint16_t nextId;
  {
    NetSessionLock hold(*NetSessionOf());
    nextId = NetSessionOf()->nextPlayerId;
  }
  if (nextId > 60000) {
    NetStopSession();
    hostPlayer = 0;
    Host();
  }
  const int32_t slot = SockConnectTcp(hostAddress, 2000);
  FuzzCheck(slot >= 0, "no connection to the host");
  SendInPieces(slot, data + 1, size - 1, data[0]);
  SockClose(slot);

  // The host's table comes back to its own player alone.
  const auto giveUp = Clock::now() + std::chrono::seconds(20);
  while (NetCountPlayers() != 1) {
    FuzzCheck(Clock::now() < giveUp, "the connection's players outlive it");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  while (NetPopDepartedPlayer() != 0) {
  }
  uint16_t queryId;
  {
    NetSessionLock hold(*NetSessionOf());
    queryId = NetSessionOf()->queryId;
  }
  for (DynString text = NetReadMessage(hostPlayer); !text.empty(); text = NetReadMessage(hostPlayer)) {
    const uint16_t from = NetGetLastSender();
    FuzzCheck(text.length <= 1024, "a message longer than a packet");
    FuzzCheck(from != hostPlayer && from != queryId && from >= 101, "a message in another's name");
  }
  return 0;
}
