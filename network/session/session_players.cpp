// Registering a local player: the record waits in localPlayers until the
// worker has announced it and the host has answered with its id.
#include "network/session/net_session.h"

uint16_t NetRegisterPlayer(NetSession& session, const char* name, uint32_t nameLength) {
  NetPlayer* record;
  bool running;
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
    session.localPlayers.push_back(std::move(player));
    record = &session.localPlayers.back();
  }
  // The worker may be waiting for something to do.
  if (running) session.wake.Signal();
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
