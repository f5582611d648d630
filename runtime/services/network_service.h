// What start-up and shutdown need of the network session and the socket
// layer. The network subsystem (network/) implements this table and
// registers it before start-up through the program's ProgramRegisterServices
// (program/) with NetworkServiceSet. Until then a stand-in answers: a
// session with no players and no worker, and a socket layer with nothing open.
#pragma once
#include <cstdint>

class NetSession;

struct NetworkService {
  // new NetSession: next player id 101, query id 0, listen and host slot -1,
  // empty lists, stop-requested 1, thread-running 0, accept-joins 1, is-host 0,
  // its lock made by MutexCreate.
  NetSession* (*construct)();
  // NetRemovePlayer for every local-player record, from the first.
  void (*removeLocalPlayers)(NetSession* session);
  // NetStopSession.
  void (*stopSession)();
  // SockShutdown: releases one reference of the socket layer.
  void (*sockShutdown)();
  // MutexDestroy of the lock; the departed, replies, inbox, host-player and
  // local-player lists freed in that order; the session deleted.
  void (*destroy)(NetSession* session);
};

void NetworkServiceSet(const NetworkService* service);
const NetworkService& NetworkServiceGet();
