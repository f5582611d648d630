/*
 * Tests of UDP slots: a reply sent to the sender that a received datagram names, a datagram too
 * big for the read buffer, sends without a destination, and a bind that fails because another
 * socket holds the port.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

#include "tests/network/sockets/socket_fixture.h"

namespace {

TEST_F(SocketTest, UdpDatagramCarriesTheSendersPort) {
  // Both ports are fixed in advance, so the test knows which port the sender's datagram must
  // carry.
  const uint16_t receiverPort = FreeUdpPort();
  const uint16_t senderPort = FreeUdpPort();
  const int32_t receiver = SockOpenUdp(receiverPort);
  const int32_t sender = SockOpenUdp(senderPort);
  ASSERT_GE(receiver, 0) << SockLastErrorText();
  ASSERT_GE(sender, 0) << SockLastErrorText();
  EXPECT_EQ(PortOf(receiver), receiverPort);

  const SocketAddress to = Loopback(receiverPort);
  EXPECT_EQ(SockSend(sender, "ping", 4, &to), 4);
  char in[16] = {};
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(receiver) == 1; }));
  EXPECT_EQ(SockReceive(receiver, in, sizeof in, 0), 4);
  EXPECT_STREQ(in, "ping");
  // After a UDP receive, the slot's peer address is the sender of that datagram.
  const SocketAddress from = SockGetPeerAddress(receiver);
  EXPECT_EQ(SockAddressPort(from), senderPort);
  EXPECT_STREQ(SockAddressToText(from), "127.0.0.1");

  // The answer goes back to the sender the datagram named.
  EXPECT_EQ(SockSend(receiver, "pong", 4, &from), 4);
  std::memset(in, 0, sizeof in);
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(sender) == 1; }));
  EXPECT_EQ(SockReceive(sender, in, sizeof in, 0), 4);
  EXPECT_STREQ(in, "pong");
}

TEST_F(SocketTest, UdpDatagramLargerThanTheBufferIsDropped) {
  const uint16_t port = FreeUdpPort();
  const int32_t receiver = SockOpenUdp(port);
  const int32_t sender = SockOpenUdp(0);
  ASSERT_GE(receiver, 0);
  const SocketAddress to = Loopback(port);
  char big[100];
  std::memset(big, 'b', sizeof big);
  ASSERT_EQ(SockSend(sender, big, sizeof big, &to), 100);
  ASSERT_EQ(SockSend(sender, "small", 5, &to), 5);
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(receiver) == 1; }));
  char in[10] = {};
  // A 100-byte datagram read into a 10-byte buffer is discarded whole, giving -1 and 10040, and
  // nothing of it is returned.
  EXPECT_EQ(SockReceive(receiver, in, 10, 0), -1);
  EXPECT_EQ(SockGetLastError(), 10040);
  ASSERT_TRUE(WaitFor([&] { return SockPollReadable(receiver) == 1; }));
  EXPECT_EQ(SockReceive(receiver, in, 10, 0), 5);  // the next datagram, whole
  EXPECT_EQ(std::memcmp(in, "small", 5), 0);
  // Both datagrams are used up, so the queue is empty and the read gives -2.
  EXPECT_EQ(SockReceive(receiver, in, 10, 0), -2);
}

TEST_F(SocketTest, UdpSendNeedsADestination) {
  const int32_t udp = SockOpenUdp(0);
  ASSERT_GE(udp, 0);
  SockSetLastError(555);
  // With no destination, or with the no-address value, the send fails and leaves the error of 555
  // untouched.
  EXPECT_EQ(SockSend(udp, "x", 1, nullptr), -1);
  const SocketAddress none = SockNoAddress;
  EXPECT_EQ(SockSend(udp, "x", 1, &none), -1);
  EXPECT_EQ(SockGetLastError(), 555);
}

TEST_F(SocketTest, UdpBindFailureFreesTheSlot) {
  // A port held by a socket that does not share it.
  const int holder = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  socklen_t length = sizeof a;
  // Port 0 in the zeroed address lets the system pick one, and getsockname then reads back the
  // port it chose.
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&a), &length), 0);
  const int before = OpenDescriptors();
  EXPECT_EQ(SockOpenUdp(ntohs(a.sin_port)), -1);
  // 10048 is the port-in-use failure; the slot taken for the attempt is free again and no
  // descriptor stays open.
  EXPECT_EQ(SockGetLastError(), 10048);
  EXPECT_EQ(SockFindFreeSlot(), 0);
  EXPECT_EQ(OpenDescriptors(), before);
  close(holder);
}

}  // namespace
