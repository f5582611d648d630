// A session test: the program's session made as engine start-up makes it,
// a port for hosting picked at run time, and everything taken down after
// (the session stopped and deleted, the socket layer released whole, the
// real thread backend back).
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "network/session/net_session.h"
#include "network/session/session_commands.h"
#include "platform/thread/thread.h"
#include "runtime/engine_state.h"
#include "tests/network/session/raw_peer.h"
#include "tests/network/sockets/socket_fixture.h"

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine().netSession = NetSessionNew();
    port = SocketTest::ClosedTcpPort();
  }
  void TearDown() override {
    NetStopSession();
    NetSessionDelete(Engine().netSession);
    Engine().netSession = nullptr;
    PlatThreadsSetBackend(nullptr);
    SocketTest::SocketLayerReset();
  }

  NetSession& Session() { return *Engine().netSession; }

  // Hosts on the picked port with one local player; its id.
  uint16_t HostWithPlayer(const char* name) {
    if (NetHostSession(port) != 1) return 0;
    return NetCreatePlayer(DynString(name));
  }

  // The next message of a local player within ms; empty when none came.
  static std::string MessageFor(uint16_t id, int ms = 3000) {
    std::string text;
    SocketTest::WaitFor(
        [&] {
          text = NetReadMessage(id).c_str();
          return !text.empty();
        },
        ms);
    return text;
  }

  static bool WaitFor(const std::function<bool()>& check, int ms = 3000) {
    return SocketTest::WaitFor(check, ms);
  }

  uint16_t port = 0;
};
