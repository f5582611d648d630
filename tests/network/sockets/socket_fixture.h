// The socket layer started for a test and taken down whole afterwards (every
// reference released, so every slot closed; IPv4 selected again), with the
// helpers the tests share: connected loopback pairs, free ports, waits.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "network/sockets/socket_layer.h"

class SocketTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SockStartup(), 1); }
  void TearDown() override { SocketLayerReset(); }

 public:
  static void SocketLayerReset() {
    while (SockStartupCount() > 0) SockShutdown();
    SockSelectFamily(4);
    SockSetLastError(0);
  }

  // The port (host order) a slot is bound to or connected to.
  static uint16_t PortOf(int32_t slot) { return SockAddressPort(SockGetPeerAddress(slot)); }

  static SocketAddress Loopback(uint16_t port) {
    SocketAddress a;
    return SockMakeIpv4Address(a, 1, 0, 0, 127, port);
  }

  static SocketAddress Ipv6Loopback(uint16_t port) {
    uint8_t bytes[16] = {};
    bytes[15] = 1;
    SocketAddress a;
    return SockMakeAddress(a, kSockFamilyIpv6, bytes, port);
  }

  // Polls until check() holds or the time (ms) runs out.
  static bool WaitFor(const std::function<bool()>& check, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!check()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // A connected pair over loopback: the connecting slot and the accepted one.
  struct Pair {
    int32_t listener = -1;
    int32_t client = -1;
    int32_t server = -1;
  };
  static Pair Connect(const SocketAddress& where = Loopback(0)) {
    Pair p;
    p.listener = SockListenTcp(0);
    if (p.listener < 0) return p;
    SocketAddress target = where;
    target.port = SockNetOrder16(PortOf(p.listener));
    p.client = SockConnectTcp(target, 3000);
    if (p.client < 0) return p;
    WaitFor([&] { return (p.server = SockAcceptTcp(p.listener, nullptr)) >= 0; });
    return p;
  }

  // A UDP port nobody uses now, found by letting the system pick one.
  static uint16_t FreeUdpPort();
  // A TCP port nobody listens on.
  static uint16_t ClosedTcpPort();
  // Open descriptors of the process, from /proc/self/fd.
  static int OpenDescriptors();
  static int64_t MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  }
};
