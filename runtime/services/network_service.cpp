#include "runtime/services/network_service.h"

namespace {

// The stand-in session has no players and no worker; the socket layer has
// nothing open, so its releases do nothing.
char standInSession;

NetSession* Construct() { return reinterpret_cast<NetSession*>(&standInSession); }
void RemoveLocalPlayers(NetSession*) {}
void StopSession() {}
void SockShutdown() {}
void Destroy(NetSession*) {}

const NetworkService kStandIn = {Construct, RemoveLocalPlayers, StopSession, SockShutdown, Destroy};

const NetworkService* registered = nullptr;

}  // namespace

void NetworkServiceSet(const NetworkService* service) { registered = service; }
const NetworkService& NetworkServiceGet() { return registered ? *registered : kStandIn; }
