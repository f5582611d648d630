#include "network/session/session_commands.h"

#include <utility>

#include "network/session/net_session.h"
#include "network/sockets/socket_layer.h"

namespace {

constexpr int32_t kConnectTimeoutMs = 5000;

// The common start of host and join: the old session stopped and forgotten.
// A session whose lock could not be made refuses both: without it nothing
// would keep the worker and the commands apart.
bool Reset(NetSession& s) {
  if (!s.lock) {
    // Memory for the lock could not be had at start-up.
    SockSetLastError(kNetErrorNoMemory);
    return false;
  }
  if (!NetStopSessionOf(s)) return false;
  NetSessionLock hold(s);
  s.localPlayers.clear();
  s.hostPlayers.clear();
  s.departed.clear();
  s.inbox.clear();
  s.replies.clear();
  s.owedAnswers = 0;
  s.listenSlot = -1;
  s.hostSlot = -1;
  s.hostBroken = false;
  s.nextPlayerId = kNetFirstPlayerId;
  s.queryId = 0;
  return true;
}

// A port below 1 is the default one; one above 65535 is no port.
bool PortFor(int32_t port, uint16_t* out) {
  if (port > 65535) {
    SockSetLastError(kNetErrorInvalid);
    return false;
  }
  *out = static_cast<uint16_t>(port < 1 ? kNetDefaultPort : port);
  return true;
}

// Takes the session's socket-layer reference; the next stop gives it back.
void TakeSockets(NetSession& s) {
  if (!s.holdsSockets.exchange(true)) SockStartup();
}

// Starts the worker; when no thread can be had the session is idle again.
bool StartWorker(NetSession& s, uint8_t isHost) {
  {
    NetSessionLock hold(s);
    s.isHost = isHost;
    s.running = 1;
    s.stopRequested = 0;
  }
  if (ThreadCreate(&NetRunSessionThread, &s, 0) != -1) return true;
  {
    NetSessionLock hold(s);
    s.running = 0;
    s.stopRequested = 1;
  }
  NetStopSessionOf(s);
  return false;
}

}  // namespace

int32_t NetHostSession(int32_t port) {
  NetSession* s = NetSessionOf();
  uint16_t p;
  if (!s || !PortFor(port, &p) || !Reset(*s)) return 0;
  TakeSockets(*s);
  const int32_t listenSlot = SockListenTcp(p);
  if (listenSlot < 0) return 0;
  s->listenSlot = listenSlot;
  const int32_t hostSlot = SockConnectTcp(SockResolveHost(nullptr, p), kConnectTimeoutMs);
  if (hostSlot < 0) return 0;
  s->hostSlot = hostSlot;
  return StartWorker(*s, 1) ? 1 : 0;
}

int32_t NetJoinSession(const DynString& host, int32_t port) {
  NetSession* s = NetSessionOf();
  uint16_t p;
  if (!s || !PortFor(port, &p) || !Reset(*s)) return 0;
  TakeSockets(*s);
  const SocketAddress address = SockResolveHost(host.c_str(), p);
  if (SockIsNoAddress(address)) return 0;
  const int32_t hostSlot = SockConnectTcp(address, kConnectTimeoutMs);
  if (hostSlot < 0) return 0;
  s->hostSlot = hostSlot;
  if (!StartWorker(*s, 0)) return 0;
  NetPacket answer;
  if (!NetAskHost(*s, kNetHello, nullptr, &answer)) {
    NetStopSessionOf(*s);
    return 0;
  }
  return 1;
}

void NetStopSession() {
  if (NetSession* s = NetSessionOf()) NetStopSessionOf(*s);
}

int32_t NetIsRunning() {
  NetSession* s = NetSessionOf();
  if (!s) return 0;
  NetSessionLock hold(*s);
  return s->running ? 1 : 0;
}

void NetSetAcceptJoins(int32_t flag) {
  NetSession* s = NetSessionOf();
  if (!s) return;
  bool running;
  {
    NetSessionLock hold(*s);
    s->acceptJoins = flag != 0 ? 1 : 0;
    running = s->running != 0;
  }
  // An idle worker waits on the listening socket only while joins are let in.
  if (running) s->wake.Signal();
}

uint16_t NetCreatePlayer(const DynString& name) {
  NetSession* s = NetSessionOf();
  return s ? NetRegisterPlayer(*s, name.c_str(), name.length) : 0;
}

void NetRemovePlayer(uint16_t id) {
  if (NetSession* s = NetSessionOf()) NetSendLeave(*s, id);
}

int32_t NetSendMessage(uint16_t fromId, int32_t toId, const DynString& text) {
  NetSession* s = NetSessionOf();
  // One packet carries at most 1024 bytes: a longer text is refused whole
  // rather than cut.
  if (!s || text.length > static_cast<uint32_t>(kNetMaxPayload) || toId < 0 || toId > kNetToAll) return 0;
  const uint16_t to = toId == 0 ? kNetToAll : static_cast<uint16_t>(toId);
  return NetSendToHost(*s, NetMakePacket(kNetText, to, fromId, text.data, static_cast<int32_t>(text.length)));
}

DynString NetReadMessage(uint16_t playerId) {
  NetSession* s = NetSessionOf();
  if (!s) return DynString();
  NetSessionLock hold(*s);
  NetPlayer* player = NetFindPlayer(s->localPlayers, playerId);
  if (!player || player->messages.empty()) return DynString();
  // The text is handed over as it was held, never copied.
  NetMessage& oldest = player->messages.front();
  player->messageBytes -= NetMessageBytes(oldest);
  s->lastSender = oldest.from;
  DynString text = std::move(oldest.text);
  player->messages.pop_front();
  return text;
}

uint16_t NetGetLastSender() {
  NetSession* s = NetSessionOf();
  return s ? s->lastSender : 0;
}

uint16_t NetPopDepartedPlayer() {
  NetSession* s = NetSessionOf();
  if (!s) return 0;
  NetSessionLock hold(*s);
  if (!s->isHost || s->departed.empty()) return 0;
  const uint16_t id = s->departed.back();
  s->departed.pop_back();
  return id;
}
