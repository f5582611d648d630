/*
 * Puts the message session's make, leave, stop, socket-release and delete steps into one static
 * table, which NetworkRegister installs as the runtime's network service.
 */
#include "network/network_registration.h"

#include "network/session/net_session.h"
#include "network/sockets/socket_layer.h"
#include "runtime/services/network_service.h"

namespace {

NetSession* Construct() { return NetSessionNew(); }

void RemoveLocalPlayers(NetSession* session) {
  // The ids are copied while the lock is held. Any id outside 1 to 0xFEFF sends nothing when it
  // reaches NetSendLeave.
  std::vector<uint16_t> ids;
  {
    NetSessionLock hold(*session);
    for (const NetPlayer& p : session->localPlayers) ids.push_back(p.id);
  }
  // Sent without the lock: the lock is never held while writing to a socket.
  for (uint16_t id : ids) NetSendLeave(*session, id);
}

void StopSession() {
  // Does nothing when the engine has no session.
  if (NetSession* session = NetSessionOf()) NetStopSessionOf(*session);
}

void Destroy(NetSession* session) { NetSessionDelete(session); }

const NetworkService kSession = {
    .construct = Construct,
    .removeLocalPlayers = RemoveLocalPlayers,
    .stopSession = StopSession,
    .sockShutdown = SockShutdown,
    .destroy = Destroy,
};

}  // namespace

void NetworkRegister() { NetworkServiceSet(&kSession); }
