// Joining a host that is a raw socket of the test, which checks every byte
// the session sends and answers as the packet description says.
#include <gtest/gtest.h>

#include <future>

#include "network/network_registration.h"
#include "runtime/services/network_service.h"
#include "tests/network/session/session_fixture.h"

namespace {

class JoinTest : public SessionTest {
 protected:
  // Joins the fake host: the registration of the query player (answered
  // with queryId) and the hello. Returns the join's result.
  int32_t Join(RawPeer* host, uint16_t queryId = 200) {
    auto joined = std::async(std::launch::async, [&] { return NetJoinSession(DynString("127.0.0.1"), fake.port()); });
    *host = fake.Accept();
    RawPacket got;
    if (!host->Read(&got)) return joined.get();
    EXPECT_EQ(got.bytes, RawPacketBytes(1, 0, 0, RawAnnouncement("query", true)));
    host->SendPacket(2, queryId, 0);
    if (!host->Read(&got)) return joined.get();
    EXPECT_EQ(got.bytes, RawPacketBytes(104, 0, queryId));
    // An answer of another kind is not the hello's.
    host->SendPacket(101, queryId, 0, RawWord(9));
    host->SendPacket(104, queryId, 0, RawWord(1));
    return joined.get();
  }

  RawListener fake;
};

TEST_F(JoinTest, SessionSpeaksThePacketsBytes) {
  RawPeer host;
  ASSERT_EQ(Join(&host), 1);
  EXPECT_EQ(NetIsRunning(), 1);

  auto created = std::async(std::launch::async, [] { return NetCreatePlayer(DynString("Pat")); });
  RawPacket got;
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(1, 0, 0, RawAnnouncement("Pat", false)));
  ASSERT_TRUE(host.SendPacket(2, 201, 0));
  EXPECT_EQ(created.get(), 201);

  EXPECT_EQ(NetSendMessage(201, 0, DynString("hey")), 1);
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, std::string("\x03\x03\x00\xff\xff\xc9\x00" "hey", 10));
  EXPECT_EQ(NetSendMessage(201, 7, DynString("")), 1);
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, std::string("\x03\x00\x00\x07\x00\xc9\x00", 7));

  ASSERT_TRUE(host.SendPacket(3, 201, 7, std::string("yo\0junk", 7)));
  EXPECT_EQ(MessageFor(201), "yo");  // up to the first zero byte
  EXPECT_EQ(NetGetLastSender(), 7);

  auto count = std::async(std::launch::async, [] { return NetCountPlayers(); });
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(101, 0, 200));
  ASSERT_TRUE(host.SendPacket(101, 200, 0, RawWord(5)));
  EXPECT_EQ(count.get(), 5);

  auto idAt = std::async(std::launch::async, [] { return NetGetPlayerIdAt(3); });
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(102, 0, 200, RawWord(3)));
  ASSERT_TRUE(host.SendPacket(102, 200, 0, RawWord(150)));
  EXPECT_EQ(idAt.get(), 150);

  auto name = std::async(std::launch::async, [] { return std::string(NetGetPlayerName(7).c_str()); });
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(103, 0, 200, RawWord(7)));
  ASSERT_TRUE(host.SendPacket(103, 200, 0, "Bob"));
  EXPECT_EQ(name.get(), "Bob");

  NetRemovePlayer(201);
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, std::string("\x04\x00\x00\x00\x00\xc9\x00", 7));
  NetRemovePlayer(0);
  NetRemovePlayer(0xFF00);
  EXPECT_FALSE(host.Read(&got, 100));
  EXPECT_EQ(NetPopDepartedPlayer(), 0);  // only a host keeps departures
}

TEST_F(JoinTest, EngineShutdownLeavesStopsAndReleases) {
  NetworkRegister();
  RawPeer host;
  ASSERT_EQ(Join(&host), 1);
  auto created = std::async(std::launch::async, [] { return NetCreatePlayer(DynString("Pat")); });
  RawPacket got;
  ASSERT_TRUE(host.Read(&got));
  ASSERT_TRUE(host.SendPacket(2, 201, 0));
  ASSERT_EQ(created.get(), 201);
  EXPECT_EQ(SockStartupCount(), 1);

  // The network steps of engine shutdown, in their order.
  const NetworkService& network = NetworkServiceGet();
  network.removeLocalPlayers(Engine().netSession);
  network.stopSession();
  network.sockShutdown();
  network.destroy(Engine().netSession);
  Engine().netSession = nullptr;
  for (int i = 0; i < 16; ++i) network.sockShutdown();
  NetworkServiceSet(nullptr);

  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(4, 0, 200));
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(4, 0, 201));
  EXPECT_TRUE(host.SeesClose());
  EXPECT_EQ(SockStartupCount(), 0);
}

TEST_F(JoinTest, AHostThatNeverAnswersTheHelloLeavesTheSessionIdle) {
  auto joined = std::async(std::launch::async, [&] { return NetJoinSession(DynString("127.0.0.1"), fake.port()); });
  RawPeer host = fake.Accept();
  RawPacket got;
  ASSERT_TRUE(host.Read(&got));
  ASSERT_TRUE(host.SendPacket(2, 200, 0));
  ASSERT_TRUE(host.Read(&got));  // the hello, never answered
  EXPECT_EQ(joined.get(), 0);
  EXPECT_EQ(NetIsRunning(), 0);
  EXPECT_TRUE(host.SeesClose());
  EXPECT_EQ(SockStartupCount(), 0);
}

TEST_F(JoinTest, TheHostGoingEndsTheWorker) {
  RawPeer host;
  ASSERT_EQ(Join(&host), 1);
  host.Close();
  EXPECT_TRUE(WaitFor([] { return NetIsRunning() == 0; }));
  EXPECT_EQ(SockStartupCount(), 0);
  EXPECT_EQ(NetSendMessage(200, 0, DynString("nobody")), 0);
}

TEST_F(JoinTest, NoHostThereFailsAtOnce) {
  EXPECT_EQ(NetJoinSession(DynString("127.0.0.1"), SocketTest::ClosedTcpPort()), 0);
  EXPECT_EQ(SockGetLastError(), 10061);
  EXPECT_EQ(NetJoinSession(DynString("no-such-host.invalid"), 1), 0);
  EXPECT_EQ(NetIsRunning(), 0);
  NetStopSession();
  EXPECT_EQ(SockStartupCount(), 0);
}

TEST_F(JoinTest, StartingAndStoppingKeepTheProgramsOwnSockets) {
  ASSERT_EQ(SockStartup(), 1);
  const int32_t own = SockOpenUdp(0);
  ASSERT_GE(own, 0);
  RawPeer host;
  ASSERT_EQ(Join(&host), 1);
  EXPECT_EQ(SockStartupCount(), 2);
  NetStopSession();
  EXPECT_EQ(SockStartupCount(), 1);
  NetStopSession();
  EXPECT_EQ(SockStartupCount(), 1);
  EXPECT_NE(SockPollReadable(own), -1);
  EXPECT_EQ(NetHostSession(port), 1);
  NetStopSession();
  EXPECT_EQ(SockStartupCount(), 1);
  EXPECT_NE(SockPollReadable(own), -1);
}

// Threads that cannot be started.
PlatThread NoThread(uint32_t (*)(void*), void*, bool) { return 0; }

TEST_F(JoinTest, AWorkerThatCannotStartLeavesTheSessionIdle) {
  PlatThreadBackend noThreads = PlatThreadsPosix();
  noThreads.threadStart = NoThread;
  PlatThreadsSetBackend(&noThreads);
  EXPECT_EQ(NetHostSession(port), 0);
  EXPECT_EQ(NetIsRunning(), 0);
  EXPECT_EQ(SockStartupCount(), 0);  // the listening socket closed with the reference
  PlatThreadsSetBackend(nullptr);
  EXPECT_EQ(NetHostSession(port), 1);
}

}  // namespace
