/*
 * Makes and frees the session, writes packets to the host under its send lock, and searches and
 * prunes the player lists. A failed write marks the host connection broken and wakes the worker,
 * which ends the session at its next pass. Deletion is refused while the worker still runs, so a
 * worker that outlives the stop keeps its session.
 */
#include "network/session/net_session.h"

#include "runtime/engine_state.h"

NetSession* NetSessionNew() {
  auto* session = new NetSession;
  MutexCreate(&session->lock);
  return session;
}

void NetSessionDelete(NetSession* session) {
  // A null session is ignored.
  if (!session) return;
  {
    NetSessionLock hold(*session);
    // A worker that outlived the stop still reads the session: leave it be.
    if (session->running) return;
  }
  // The lock and the lists are freed only after the running check, so a session still in use keeps
  // all of them.
  MutexDestroy(&session->lock);
  session->departed.clear();
  session->replies.clear();
  session->inbox.clear();
  session->hostPlayers.clear();
  session->localPlayers.clear();
  delete session;
}

NetSession* NetSessionOf() { return Engine().netSession; }

DynString NetPacketText(const NetPacket& packet) {
  uint32_t n = 0;
  while (n < packet.length && packet.payload[n] != 0) ++n;
  return StrFromBytes(reinterpret_cast<const char*>(packet.payload), n);
}

int32_t NetSendToHost(NetSession& session, const NetPacket& packet) {
  std::lock_guard<std::mutex> hold(session.hostSendLock);
  const int32_t slot = session.hostSlot.load();
  // Once hostBroken is set, every later send returns 0 without touching the socket.
  if (slot < 0 || session.hostBroken.load()) return 0;
  if (NetSendPacket(slot, packet)) return 1;
  session.hostBroken.store(true);
  // The worker ends the session at its next pass; it may be waiting.
  session.wake.Signal();
  return 0;
}

NetPacket NetAnnouncementPacket(const NetPlayer& player) {
  NetJoinAnnouncement a;
  a.slot = player.slot;
  a.id = player.id;
  a.isQuery = player.isQuery;
  a.createdOnHost = player.createdOnHost;
  NetCopyName(a.name, player.name, kNetNameSize);
  uint8_t payload[kNetAnnouncementSize];
  NetAnnouncementEncode(a, payload);
  return NetMakePacket(kNetJoin, kNetToHost, 0, payload, kNetAnnouncementSize);
}

void NetSendLeave(NetSession& session, uint16_t id) {
  if (NetIsPlayerId(id)) NetSendToHost(session, NetMakePacket(kNetLeave, kNetToHost, id));
}

namespace {

template <typename Match>
std::vector<uint16_t> RemoveWhere(std::list<NetPlayer>& players, Match&& match) {
  std::vector<uint16_t> removed;
  for (auto it = players.begin(); it != players.end();) {
    if (match(*it)) {
      removed.push_back(it->id);
      // erase returns the next element, so the loop advances without skipping a record.
      it = players.erase(it);
    } else {
      ++it;
    }
  }
  return removed;
}

}  // namespace

std::vector<uint16_t> NetRemovePlayersOnSlot(std::list<NetPlayer>& players, int32_t slot) {
  return RemoveWhere(players, [slot](const NetPlayer& p) { return p.slot == slot; });
}

std::vector<uint16_t> NetRemovePlayersWithId(std::list<NetPlayer>& players, uint16_t id) {
  return RemoveWhere(players, [id](const NetPlayer& p) { return p.id == id; });
}

// Only the first match is returned; any later record with the same id is not seen.
NetPlayer* NetFindPlayer(std::list<NetPlayer>& players, uint16_t id) {
  for (NetPlayer& p : players) {
    if (p.id == id) return &p;
  }
  return nullptr;
}
