/*
 * Tests of the socket layer's fixed slot table: its slot limit and reuse of the lowest free slot,
 * how out-of-range or unopened slots read, how counted start-ups close every slot on the last
 * release, and that each socket descriptor is close-on-exec and non-blocking.
 */
#include <fcntl.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/network/sockets/socket_fixture.h"

namespace {

TEST_F(SocketTest, TheTableHolds1024SocketsAndReusesTheLowestFreeSlot) {
  std::vector<int32_t> slots;
  // Slots are handed out in index order, so the i-th UDP socket must land at slot i.
  for (int i = 0; i < kSockSlotCount; ++i) {
    const int32_t slot = SockOpenUdp(0);
    ASSERT_EQ(slot, i) << SockLastErrorText();
    slots.push_back(slot);
  }
  // Counted once the table is full, so the refused calls below can be shown to open no descriptor.
  const int before = OpenDescriptors();
  EXPECT_EQ(SockOpenUdp(0), -1);
  EXPECT_EQ(SockGetLastError(), 8);
  EXPECT_STREQ(SockLastErrorText(), "8 No free socket slot");
  EXPECT_EQ(SockListenTcp(0), -1);
  EXPECT_EQ(SockGetLastError(), 8);
  // Even a connect to a port nobody listens on reports 8, the full-table error, rather than a
  // refusal.
  EXPECT_EQ(SockConnectTcp(Loopback(ClosedTcpPort()), 100), -1);
  EXPECT_EQ(SockGetLastError(), 8);
  EXPECT_EQ(SockFindFreeSlot(), -1);
  EXPECT_EQ(OpenDescriptors(), before);  // the refused sockets left nothing behind

  // Freeing 700 before 300 shows that reuse goes by lowest index, not by order of release.
  EXPECT_EQ(SockClose(700), 0);
  EXPECT_EQ(SockClose(300), 0);
  EXPECT_EQ(SockFindFreeSlot(), 300);
  EXPECT_EQ(SockOpenUdp(0), 300);
  EXPECT_EQ(SockListenTcp(0), 700);
}

TEST_F(SocketTest, SlotsOutsideTheTableOrFreeReadAsFree) {
  char buffer[4] = {};
  // 12 lies inside the table but was never opened, so it must read the same as the out-of-range
  // numbers.
  for (int32_t slot : {-1, -5000, 1024, 99999, 12}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(SockClose(slot), -1);
    EXPECT_EQ(SockGetLastError(), 10038);
    EXPECT_EQ(SockSend(slot, "x", 1, nullptr), -1);
    EXPECT_EQ(SockReceive(slot, buffer, 4, 0), -1);
    EXPECT_EQ(SockReceive(slot, buffer, 4, 1), -1);
    EXPECT_EQ(SockPollReadable(slot), -1);
    // SockSetBlocking returns the error code itself rather than -1.
    EXPECT_EQ(SockSetBlocking(slot, 1), 10038);
    EXPECT_EQ(SockAcceptTcp(slot, nullptr), -1);
    EXPECT_TRUE(SockIsNoAddress(SockGetPeerAddress(slot)));
  }
}

TEST_F(SocketTest, StartupsAreCountedAndTheLastReleaseClosesEverySlot) {
  // SetUp already started the layer once, so this second start also returns 1 and raises the count
  // to 2.
  ASSERT_EQ(SockStartup(), 1);
  EXPECT_EQ(SockStartupCount(), 2);
  const int before = OpenDescriptors();
  const int32_t listener = SockListenTcp(0);
  const int32_t udp = SockOpenUdp(0);
  ASSERT_GE(listener, 0);
  ASSERT_GE(udp, 0);
  EXPECT_EQ(OpenDescriptors(), before + 2);

  SockShutdown();
  // -2 is the nothing-pending result and -1 the unknown-slot one, so these two checks show the
  // slot survived one release.
  EXPECT_GE(SockPollReadable(udp), -2);  // still open
  EXPECT_NE(SockPollReadable(udp), -1);
  SockShutdown();
  EXPECT_EQ(SockStartupCount(), 0);
  EXPECT_EQ(SockPollReadable(udp), -1);
  EXPECT_TRUE(SockIsNoAddress(SockGetPeerAddress(listener)));
  EXPECT_EQ(OpenDescriptors(), before);

  // Releases beyond the count do no harm, and nothing is made while the
  // layer is not started, so a later start-up finds no socket left open.
  SockShutdown();
  SockShutdown();
  EXPECT_EQ(SockStartupCount(), 0);
  EXPECT_EQ(SockOpenUdp(0), -1);
  EXPECT_EQ(SockGetLastError(), 10093);
  EXPECT_EQ(SockListenTcp(0), -1);
  EXPECT_EQ(SockConnectTcp(Loopback(ClosedTcpPort()), 100), -1);
  EXPECT_EQ(OpenDescriptors(), before);
  ASSERT_EQ(SockStartup(), 1);
  EXPECT_EQ(SockStartupCount(), 1);
  // The last release closed the earlier sockets, so slot 0 is free again.
  EXPECT_EQ(SockOpenUdp(0), 0);
}

TEST_F(SocketTest, EveryDescriptorIsClosedOnExec) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0);
  ASSERT_GE(SockOpenUdp(0), 0);
  int checked = 0;
  // Scans raw descriptors and keeps only sockets, since getsockopt with SO_TYPE fails on anything
  // else.
  for (int fd = 3; fd < 4096; ++fd) {
    int type = 0;
    socklen_t length = sizeof type;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0) continue;
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
    EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK) << fd;
    ++checked;
  }
  // Four sockets: the listener, the client, the accepted server and the UDP one.
  EXPECT_EQ(checked, 4);
}

}  // namespace
