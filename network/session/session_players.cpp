// Registering a local player: the record waits in localPlayers until it has
// been announced and the host has answered with its id. A joined program's
// worker announces it; the hosting program announces it itself, through its
// own connection behind what it sent before, so that the player gets nothing
// the program sent before it existed.
#include "network/session/net_session.h"

uint16_t NetRegisterPlayer(NetSession& session, const char* name, uint32_t nameLength) {
  NetPlayer* record;
  bool running;
  bool hosting;
  NetPacket announcement;
  {
    NetSessionLock hold(session);
    running = session.running != 0;
    NetPlayer player;
    player.slot = -1;
    player.id = kNetIdToAnnounce;
    player.createdOnHost = 0;
    if (name) {
      player.isQuery = 0;
      NetCopyName(player.name, name, nameLength);
    } else {
      player.isQuery = 1;
      NetCopyName(player.name, "query", 5);
    }
    hosting = running && session.isHost;
    // Marked as announced before the lock goes: the worker hands the id to
    // the first record that waits for one.
    if (hosting) {
      announcement = NetAnnouncementPacket(player);
      player.id = kNetIdAnnounced;
    }
    session.localPlayers.push_back(std::move(player));
    record = &session.localPlayers.back();
  }
  if (hosting) {
    NetSendToHost(session, announcement);
  } else if (running) {
    // The worker may be waiting for something to do.
    session.wake.Signal();
  }
  // Records are removed only by this thread (registration, reset), so the
  // one made here stays where it is while the worker fills in its id.
  NetSessionLock hold(session);
  NetSessionWaitFor(session, kNetAnswerWaitMs, [&] { return NetIsPlayerId(record->id) || !session.running; });
  if (NetIsPlayerId(record->id)) return record->id;
  for (auto it = session.localPlayers.begin(); it != session.localPlayers.end(); ++it) {
    if (&*it == record) {
      session.localPlayers.erase(it);
      break;
    }
  }
  return 0;
}
