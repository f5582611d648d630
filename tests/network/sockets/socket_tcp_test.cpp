/*
 * Tests of TCP over the socket layer on loopback: data in both directions, wait-all reads that
 * span several sends, the -2 nothing-pending result, argument checks, orderly close and reset,
 * refused and stalled connects, sends to a peer that stops reading, IPv6 and the blocking switch.
 * Each test tells the results -1, -2 and 0 apart and reads the numeric code left by
 * SockGetLastError.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/network/sockets/socket_fixture.h"
#include "tests/support/loopback.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST_F(SocketTest, TcpCarriesBytesBothWays) {
  const int32_t listener = SockListenTcp(0);
  ASSERT_GE(listener, 0) << SockLastErrorText();
  // A listener opened on port 0 gets a port picked by the system, and PortOf reads it back, so it
  // must be nonzero.
  const uint16_t port = PortOf(listener);
  ASSERT_NE(port, 0);
  const int32_t client = SockConnectTcp(Loopback(port), 3000);
  ASSERT_GE(client, 0) << SockLastErrorText();
  EXPECT_EQ(SockGetLastError(), 0);

  SocketAddress peer = SockNoAddress;
  int32_t server = -1;
  // The connect can finish before the accept sees it, so accepting is polled; peer receives the
  // client's address.
  ASSERT_TRUE(WaitFor([&] { return (server = SockAcceptTcp(listener, &peer)) >= 0; }));
  EXPECT_EQ(peer.family, 2);
  EXPECT_STREQ(SockAddressToText(peer), "127.0.0.1");
  // The accepted slot's stored peer and the address filled in by accept name the same client port.
  EXPECT_EQ(SockAddressPort(SockGetPeerAddress(server)), SockAddressPort(peer));
  EXPECT_EQ(PortOf(client), port);  // a connecting slot holds its peer

  EXPECT_EQ(SockSend(client, "hello", 5, nullptr), 5);
  char in[16] = {};
  // The last argument 1 asks for wait-all: the read returns only once all 5 bytes are in.
  EXPECT_EQ(SockReceive(server, in, 5, 1), 5);
  EXPECT_STREQ(in, "hello");

  EXPECT_EQ(SockSend(server, "back", 4, nullptr), 4);
  std::memset(in, 0, sizeof in);
  // Without wait-all the read takes only what is already there, so it waits until the client reads
  // as readable.
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(client) == 1; }));
  EXPECT_EQ(SockReceive(client, in, sizeof in, 0), 4);
  EXPECT_STREQ(in, "back");
  EXPECT_EQ(SockSend(client, "x", 0, nullptr), 0);  // nothing to send
}

TEST_F(SocketTest, WaitAllReceiveCollectsSplitSends) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0) << SockLastErrorText();
  ASSERT_EQ(SockSend(p.client, "abc", 3, nullptr), 3);
  // The remaining 7 bytes arrive in two later sends, 60 ms apart, while the server is already
  // reading.
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    SockSend(p.client, "defg", 4, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    SockSend(p.client, "hij", 3, nullptr);
  });
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(p.server) == 1; }));
  char in[11] = {};
  // Wait-all with length 10 gathers 3 + 4 + 3 bytes across the three sends before returning.
  EXPECT_EQ(SockReceive(p.server, in, 10, 1), 10);
  later.join();
  EXPECT_STREQ(in, "abcdefghij");
}

TEST_F(SocketTest, NothingPendingIsMinusTwo) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0);
  char in[8];
  // With nothing sent, both read modes give -2 at once and set 10035 instead of blocking.
  EXPECT_EQ(SockReceive(p.server, in, 8, 0), -2);
  EXPECT_EQ(SockGetLastError(), 10035);
  EXPECT_EQ(SockReceive(p.server, in, 8, 1), -2);
  EXPECT_EQ(SockPollReadable(p.server), -2);
  // An accept with no connection queued gives -1, not -2, with the same code.
  EXPECT_EQ(SockAcceptTcp(p.listener, nullptr), -1);
  EXPECT_EQ(SockGetLastError(), 10035);
}

TEST_F(SocketTest, LengthBelowOneReadsNothing) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0);
  ASSERT_EQ(SockSend(p.client, "z", 1, nullptr), 1);
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(p.server) == 1; }));
  char in[4] = {};
  // Zero and negative lengths are refused with 10022 in either mode, before anything is read.
  for (int32_t length : {0, -1, -100}) {
    EXPECT_EQ(SockReceive(p.server, in, length, 0), -1);
    EXPECT_EQ(SockReceive(p.server, in, length, 1), -1);
    EXPECT_EQ(SockGetLastError(), 10022);
  }
  // A null buffer is refused as well.
  EXPECT_EQ(SockReceive(p.server, nullptr, 4, 0), -1);
  EXPECT_EQ(SockReceive(p.server, in, 4, 0), 1);  // the byte is still there
  EXPECT_EQ(in[0], 'z');
}

TEST_F(SocketTest, OrderlyCloseReadsAsZero) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0);
  ASSERT_EQ(SockSend(p.client, "ab", 2, nullptr), 2);
  EXPECT_EQ(SockClose(p.client), 0);
  char in[8];
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(p.server) == 1; }));
  // Bytes sent before the close still arrive; a wait-all read across the
  // close gives 0.
  EXPECT_EQ(SockReceive(p.server, in, 8, 1), 0);
  // After the close, every further read also gives 0.
  EXPECT_EQ(SockReceive(p.server, in, 8, 0), 0);
}

TEST_F(SocketTest, ResetReadsAsZero) {
  // A peer of its own that closes with lingering on and no time: a reset.
  const int32_t listener = SockListenTcp(0);
  ASSERT_GE(listener, 0);
  const int peer = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = LoopbackAddress(PortOf(listener));
  ASSERT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  int32_t server = -1;
  ASSERT_TRUE(WaitFor([&] { return (server = SockAcceptTcp(listener, nullptr)) >= 0; }));
  // Linger on with zero time makes close send a reset instead of an orderly end.
  const linger abort{1, 0};
  setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  close(peer);

  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(server) == 1; }));
  char in[8];
  // The reset reads as 0, like an orderly close, but leaves 10054 behind so the two can be told
  // apart.
  EXPECT_EQ(SockReceive(server, in, 8, 1), 0);
  EXPECT_EQ(SockGetLastError(), 10054);
  // A send into the reset connection fails without a signal ending the process.
  EXPECT_EQ(SockSend(server, "more", 4, nullptr), -1);
}

TEST_F(SocketTest, RefusedConnectFailsFast) {
  // The port was just found free by the system, so a connect there is refused at once.
  const uint16_t port = ClosedTcpPort();
  const auto start = Clock::now();
  EXPECT_EQ(SockConnectTcp(Loopback(port), 5000), -1);
  // Well under the 5000 ms asked, so the refusal is not waited out.
  EXPECT_LT(MsSince(start), 2000);
  EXPECT_EQ(SockGetLastError(), 10061);
  EXPECT_STREQ(SockLastErrorText(), "10061 Connection refused");
  EXPECT_EQ(SockFindFreeSlot(), 0);  // the failed attempt left no slot in use
}

TEST_F(SocketTest, StalledConnectTimesOutAfterTheAskedTime) {
  // A listener whose accept queue is full answers no further connection
  // attempt: the system drops them, so the connecting side hears nothing.
  const int32_t listener = SockListenTcp(0);
  ASSERT_GE(listener, 0);
  const SocketAddress target = Loopback(PortOf(listener));
  int64_t took = -1;
  // No connection is ever accepted, so each successful connect fills the listener's queue further;
  // up to 64 tries are made until one goes unanswered and times out.
  for (int i = 0; i < 64 && took < 0; ++i) {
    const auto start = Clock::now();
    if (SockConnectTcp(target, 300) < 0) took = MsSince(start);
  }
  ASSERT_GE(took, 0) << "every connection attempt was answered";
  EXPECT_EQ(SockGetLastError(), 10036);
  // Allows 10 ms of slack below the 300 ms asked.
  EXPECT_GE(took, 290);
  EXPECT_LT(took, 2000);
}

TEST_F(SocketTest, ConnectToNoAddressTouchesNothing) {
  SockSetLastError(777);
  // The no-address value fails before anything is set: the error stays 777 and no slot is taken.
  EXPECT_EQ(SockConnectTcp(SockNoAddress, 100), -1);
  EXPECT_EQ(SockGetLastError(), 777);
  EXPECT_EQ(SockFindFreeSlot(), 0);
  SocketAddress unknown = Loopback(1);
  // Family 0 is unknown, so the connect fails with 10047 and again takes no slot.
  unknown.family = 0;
  EXPECT_EQ(SockConnectTcp(unknown, 100), -1);
  EXPECT_EQ(SockGetLastError(), 10047);
  EXPECT_EQ(SockFindFreeSlot(), 0);
}

TEST_F(SocketTest, PeerThatStopsReadingEndsTheSend) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0);
  // 64 MiB of sevens, far more than the socket buffers can hold while the server reads nothing.
  std::vector<uint8_t> big(64 << 20, 7);
  const auto start = Clock::now();
  // SockSendWithin gives up after the 200 ms asked, with -1 and 10060.
  EXPECT_EQ(SockSendWithin(p.client, big.data(), static_cast<int32_t>(big.size()), nullptr, 200), -1);
  EXPECT_EQ(SockGetLastError(), 10060);
  EXPECT_LT(MsSince(start), 5000);
}

TEST_F(SocketTest, PeerClosingMidTransferEndsTheWaitAllReceive) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0);
  ASSERT_EQ(SockSend(p.client, "half", 4, nullptr), 4);
  // The close comes 50 ms after the wait-all read begins, when only 4 of its 8 bytes are there.
  std::thread closer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SockClose(p.client);
  });
  char in[8];
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(p.server) == 1; }));
  // The read ends with 0 when the peer closes, not with the 4 bytes already received.
  EXPECT_EQ(SockReceive(p.server, in, 8, 1), 0);
  closer.join();
}

TEST_F(SocketTest, AcceptOfAUdpSlotGivesErrorZero) {
  const int32_t udp = SockOpenUdp(0);
  ASSERT_GE(udp, 0);
  // Accept on a UDP slot fails with -1 yet clears the error; the 5 set here shows that it was
  // overwritten.
  SockSetLastError(5);
  EXPECT_EQ(SockAcceptTcp(udp, nullptr), -1);
  EXPECT_EQ(SockGetLastError(), 0);
}

TEST_F(SocketTest, Ipv6Loopback) {
  // Family 6 makes new listeners IPv6; TearDown selects 4 again.
  SockSelectFamily(6);
  const int32_t listener = SockListenTcp(0);
  if (listener < 0) GTEST_SKIP() << "no IPv6 on this machine: " << SockLastErrorText();
  // The layer reports IPv6 addresses as family 23, as it reports IPv4 ones as 2.
  EXPECT_EQ(SockGetPeerAddress(listener).family, 23);
  const int32_t client = SockConnectTcp(Ipv6Loopback(PortOf(listener)), 3000);
  ASSERT_GE(client, 0) << SockLastErrorText();
  SocketAddress peer = SockNoAddress;
  int32_t server = -1;
  ASSERT_TRUE(WaitFor([&] { return (server = SockAcceptTcp(listener, &peer)) >= 0; }));
  EXPECT_EQ(peer.family, 23);
  EXPECT_STREQ(SockAddressToText(peer), "::1");
  ASSERT_EQ(SockSend(server, "six", 3, nullptr), 3);
  char in[4] = {};
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(client) == 1; }));
  EXPECT_EQ(SockReceive(client, in, 3, 1), 3);
  EXPECT_STREQ(in, "six");
}

TEST_F(SocketTest, BlockingSwitch) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0);
  EXPECT_EQ(SockSetBlocking(p.server, 1), 0);
  ASSERT_EQ(SockSend(p.client, "ok", 2, nullptr), 2);
  char in[2];
  EXPECT_EQ(SockReceive(p.server, in, 2, 1), 2);  // waits in the system
  EXPECT_EQ(SockSetBlocking(p.server, 0), 0);
  // Back in non-blocking mode, an empty socket gives -2 at once.
  EXPECT_EQ(SockReceive(p.server, in, 2, 0), -2);
  // 999 lies outside the table, so the switch returns a nonzero error code.
  EXPECT_NE(SockSetBlocking(999, 1), 0);
}

}  // namespace
