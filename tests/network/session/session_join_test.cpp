// Joining a host that is a raw socket of the test, which checks every byte
// the session sends and answers as the packet description says.
#include <gtest/gtest.h>

#include <future>

#include "network/network_registration.h"
#include "runtime/services/network_service.h"
#include "tests/network/session/session_fixture.h"
#include "tests/support/memory_rise.h"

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

  // Registers the local player "Pat", to whom the fake host gives id 201.
  static uint16_t CreatePat(RawPeer& host) {
    auto created = std::async(std::launch::async, [] { return NetCreatePlayer(DynString("Pat")); });
    RawPacket got;
    if (host.Read(&got)) host.SendPacket(2, 201, 0);
    return created.get();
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

TEST_F(JoinTest, AHostsUnaskedAnswersCannotFillTheProgram) {
  RawPeer host;
  ASSERT_EQ(Join(&host), 1);
  ASSERT_EQ(CreatePat(host), 201);
  RawPacket got;

  // 14 MB of 7-byte answers nobody asked for, then a message: once it is
  // there, the worker has read every answer before it.
  constexpr size_t kFlood = 14 << 20;
  const std::string packet = RawPacketBytes(101, 200, 0);
  std::string chunk;
  for (size_t i = 0; i < (1 << 20) / packet.size(); ++i) chunk += packet;
  const HeldMemoryRise rise;
  for (size_t sent = 0; sent < kFlood; sent += chunk.size()) ASSERT_TRUE(host.Send(chunk));
  ASSERT_TRUE(host.SendPacket(3, 201, 7, "after"));
  EXPECT_EQ(MessageFor(201, 60000), "after");
  EXPECT_LT(rise.Bytes(), 16 << 20);

  // The program's own question still gets its own answer.
  auto count = std::async(std::launch::async, [] { return NetCountPlayers(); });
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(101, 0, 200));
  ASSERT_TRUE(host.SendPacket(101, 200, 0, RawWord(5)));
  EXPECT_EQ(count.get(), 5);
}

// A host that stalls past a question's wait answers every question all the
// same, in order: the late answer belongs to the question that gave up.
TEST_F(JoinTest, AnAnswerOwedToAQuestionThatGaveUpIsNotTakenForTheNext) {
  RawPeer host;
  ASSERT_EQ(Join(&host), 1);
  RawPacket got;
  auto first = std::async(std::launch::async, [] { return std::string(NetGetPlayerName(301).c_str()); });
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(103, 0, 200, RawWord(301)));
  EXPECT_EQ(first.get(), "NO_DATA");

  auto second = std::async(std::launch::async, [] { return std::string(NetGetPlayerName(302).c_str()); });
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(103, 0, 200, RawWord(302)));
  ASSERT_TRUE(host.SendPacket(103, 200, 0, "Ann"));
  ASSERT_TRUE(host.SendPacket(103, 200, 0, "Bo"));
  EXPECT_EQ(second.get(), "Bo");

  // Later questions get their own answers as ever.
  auto count = std::async(std::launch::async, [] { return NetCountPlayers(); });
  ASSERT_TRUE(host.Read(&got));
  ASSERT_TRUE(host.SendPacket(101, 200, 0, RawWord(4)));
  EXPECT_EQ(count.get(), 4);
}

// A host that stalls past a registration's wait answers both joins: the id
// goes to the registration that still waits, and the one nobody waits for is
// given back at once, so the host keeps one player for the one registration.
TEST_F(JoinTest, AnIdThatNoRegistrationWaitsForIsGivenBack) {
  RawPeer host;
  ASSERT_EQ(Join(&host), 1);
  RawPacket got;
  auto first = std::async(std::launch::async, [] { return NetCreatePlayer(DynString("Ann")); });
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(1, 0, 0, RawAnnouncement("Ann", false)));
  EXPECT_EQ(first.get(), 0);

  auto second = std::async(std::launch::async, [] { return NetCreatePlayer(DynString("Bo")); });
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(1, 0, 0, RawAnnouncement("Bo", false)));
  ASSERT_TRUE(host.SendPacket(2, 201, 0));
  ASSERT_TRUE(host.SendPacket(2, 202, 0));
  EXPECT_EQ(second.get(), 201);
  ASSERT_TRUE(host.Read(&got));
  EXPECT_EQ(got.bytes, RawPacketBytes(4, 0, 202));
  EXPECT_FALSE(host.Read(&got, 200));

  // The live registration plays on under its id.
  ASSERT_TRUE(host.SendPacket(3, 201, 7, "still here"));
  EXPECT_EQ(MessageFor(201), "still here");
}

TEST_F(JoinTest, EngineShutdownLeavesStopsAndReleases) {
  NetworkRegister();
  RawPeer host;
  ASSERT_EQ(Join(&host), 1);
  ASSERT_EQ(CreatePat(host), 201);
  RawPacket got;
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

PlatLock NoLock() { return 0; }

TEST_F(JoinTest, ASessionWithoutItsLockRefusesToHostOrJoin) {
  NetSessionDelete(Engine().netSession);
  PlatThreadBackend noLocks = PlatThreadsPosix();
  noLocks.lockCreate = NoLock;
  PlatThreadsSetBackend(&noLocks);
  Engine().netSession = NetSessionNew();
  PlatThreadsSetBackend(nullptr);
  ASSERT_EQ(Session().lock, nullptr);

  // The last error says what happened: memory could not be had.
  EXPECT_EQ(NetHostSession(port), 0);
  EXPECT_EQ(SockGetLastError(), kNetErrorNoMemory);
  EXPECT_STREQ(SockLastErrorText(), "10055 Cannot allocate memory");
  EXPECT_EQ(NetJoinSession(DynString("127.0.0.1"), fake.port()), 0);
  EXPECT_EQ(SockGetLastError(), kNetErrorNoMemory);
  EXPECT_EQ(fake.Accept(200).fd(), -1) << "nothing connected";
  EXPECT_EQ(NetIsRunning(), 0);
  EXPECT_EQ(SockStartupCount(), 0);
}

}  // namespace
