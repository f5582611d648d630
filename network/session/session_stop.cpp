// The stop procedure: the worker is asked to end and waited for, the
// session's slots are closed and its socket-layer reference released.
#include "network/session/net_session.h"
#include "network/sockets/socket_layer.h"

namespace {

// A worker whose sends to a stalled peer each give up after the send limit
// ends well within this wait.
constexpr uint32_t kStopWaitMs = 10000;

bool Running(NetSession& session) {
  NetSessionLock hold(session);
  return session.running != 0;
}

}  // namespace

void NetSessionWindDown(NetSession& session) {
  const int32_t listenSlot = session.listenSlot.exchange(-1);
  if (listenSlot != -1) SockClose(listenSlot);
  int32_t hostSlot;
  {
    // A write of the main thread is never cut by the close, and never goes
    // to a slot that another socket has taken since.
    std::lock_guard<std::mutex> hold(session.hostSendLock);
    hostSlot = session.hostSlot.exchange(-1);
  }
  if (hostSlot != -1) SockClose(hostSlot);
  // Only the reference host or join took: the program's own sockets stay open.
  if (session.holdsSockets.exchange(false)) SockShutdown();
  NetSessionLock hold(session);
  session.stopRequested = 1;
  session.acceptJoins = 1;
  session.nextPlayerId = kNetFirstPlayerId;
  session.queryId = 0;
}

bool NetStopSessionOf(NetSession& session) {
  if (Running(session)) {
    {
      NetSessionLock hold(session);
      session.stopRequested = 1;
    }
    // The worker may be waiting for something to do; it notifies `changed`
    // as it ends.
    session.wake.Signal();
    NetSessionLock hold(session);
    if (!NetSessionWaitFor(session, kStopWaitMs, [&] { return session.running == 0; })) return false;
  }
  NetSessionWindDown(session);
  NetSessionLock hold(session);
  session.running = 0;
  return true;
}
