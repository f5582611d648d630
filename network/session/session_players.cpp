// Registering a local player: the record waits in localPlayers until the
// worker has announced it and the host has answered with its id.
#include "network/session/net_session.h"

namespace {

constexpr int kAnswerLooks = 250;
constexpr uint32_t kAnswerLookMs = 20;

}  // namespace

uint16_t NetRegisterPlayer(NetSession& session, const char* name, uint32_t nameLength) {
  NetPlayer* record;
  {
    NetSessionLock hold(session);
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
  // Records are removed only by this thread (registration, reset), so the
  // one made here stays where it is while the worker fills in its id.
  for (int look = 0; look < kAnswerLooks; ++look) {
    bool running;
    {
      NetSessionLock hold(session);
      if (NetIsPlayerId(record->id)) return record->id;
      running = session.running != 0;
    }
    ThreadSleep(kAnswerLookMs);
    if (!running) break;
  }
  NetSessionLock hold(session);
  for (auto it = session.localPlayers.begin(); it != session.localPlayers.end(); ++it) {
    if (&*it == record) {
      // The answer may have come during the last sleep.
      if (NetIsPlayerId(it->id)) return it->id;
      session.localPlayers.erase(it);
      break;
    }
  }
  return 0;
}
