// Several programs of one session on this machine, for the tests and
// benchmarks that run them: this process hosts, copies of it
// (tests/support/program_copies.h) join. Each program's session is made as
// engine start-up makes it.
#pragma once
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "network/session/net_session.h"
#include "network/session/session_commands.h"
#include "runtime/engine_state.h"
#include "tests/support/loopback.h"
#include "tests/support/program_copies.h"

// Hosts on a free loopback port with one local player of the name; the port
// in *port and the player's id, or 0.
inline uint16_t HostWithPlayerHere(const char* name, uint16_t* port) {
  Engine().netSession = NetSessionNew();
  *port = LoopbackFreePort(SOCK_STREAM);
  return NetHostSession(*port) == 1 ? NetCreatePlayer(DynString(name)) : 0;
}

// A copy's join: tried until the host is there, for up to 5 s.
inline bool JoinHere(uint16_t port) {
  Engine().netSession = NetSessionNew();
  for (int i = 0; i < 100; ++i) {
    if (NetJoinSession(DynString("127.0.0.1"), port) == 1) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Waits up to 30 s until the host counts n players; whether it does.
inline bool AwaitPlayersHere(int n) {
  const auto by = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (NetCountPlayers() < n && std::chrono::steady_clock::now() < by) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return NetCountPlayers() == n;
}

// Stops and deletes this program's session, then waits for the copies;
// whether they all ended well.
inline bool EndSessionHere(std::vector<pid_t>& copies) {
  NetStopSession();
  const bool ok = WaitProgramCopies(copies);
  NetSessionDelete(Engine().netSession);
  Engine().netSession = nullptr;
  return ok;
}
