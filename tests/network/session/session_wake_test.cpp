// An idle worker waits for its sockets and the main thread's wake-up rather
// than sleeping: with its idle waits stretched to a minute, every message,
// answer, registration, join and stop must still get through, each woken by
// what brought it. Two sessions in this process stand for two programs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/net/net.h"
#include "tests/network/session/session_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The idle waits of every worker, counted; stretched when stretchMs is set.
// A look without a time limit (after a busy pass) is no wait.
std::atomic<int> waits{0};
std::atomic<int32_t> longestAsked{0};
std::atomic<int32_t> stretchMs{0};

int32_t CountedWait(PlatNetWaitItem* items, int32_t count, int32_t wake, int32_t timeoutMs) {
  if (timeoutMs <= 0) return PlatNetPosix().waitMany(items, count, wake, 0);
  ++waits;
  int32_t longest = longestAsked.load();
  while (timeoutMs > longest && !longestAsked.compare_exchange_weak(longest, timeoutMs)) {
  }
  const int32_t stretch = stretchMs.load();
  return PlatNetPosix().waitMany(items, count, wake, stretch > 0 ? stretch : timeoutMs);
}

class WakeTest : public SessionTest {
 protected:
  // Runs commands as the program that owns the session.
  template <typename Commands>
  auto As(NetSession* session, Commands commands) {
    NetSession* own = Engine().netSession;
    Engine().netSession = session;
    auto result = commands();
    Engine().netSession = own;
    return result;
  }

  void SetUp() override {
    SessionTest::SetUp();
    waits = 0;
    longestAsked = 0;
    stretchMs = 0;
    counted = PlatNetPosix();
    counted.waitMany = CountedWait;
    PlatNetSetBackend(&counted);
  }
  void TearDown() override {
    if (joined) {
      As(joined, [] {
        NetStopSession();
        return 0;
      });
      NetSessionDelete(joined);
    }
    SessionTest::TearDown();
    PlatNetSetBackend(nullptr);
  }

  // A second program joined to this one's session, with its player; its id.
  uint16_t JoinWithPlayer(const char* name) {
    joined = NetSessionNew();
    return As(joined, [&]() -> uint16_t {
      if (NetJoinSession(DynString("127.0.0.1"), port) != 1) return 0;
      return NetCreatePlayer(DynString(name));
    });
  }

  // Lets every worker finish its pass and begin an idle wait.
  static void LetIdle() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

  PlatNetBackend counted{};
  NetSession* joined = nullptr;
};

TEST_F(WakeTest, IdleWorkersWakeForEverythingTheyAreGiven) {
  stretchMs = 60000;
  // Registrations: announced at once, answered over the sockets.
  const uint16_t a = HostWithPlayer("A");
  ASSERT_EQ(a, 101);
  const uint16_t b = JoinWithPlayer("B");
  ASSERT_EQ(b, 103);  // 102 is the joined program's query player
  for (int round = 0; round < 3; ++round) {
    LetIdle();
    ASSERT_EQ(NetSendMessage(a, b, DynString("ping")), 1);
    ASSERT_EQ(As(joined, [&] { return MessageFor(b); }), "ping");
    LetIdle();
    ASSERT_EQ(As(joined, [&] { return NetSendMessage(b, a, DynString("pong")); }), 1);
    ASSERT_EQ(MessageFor(a), "pong");
  }
  // Answers to both programs' questions.
  LetIdle();
  EXPECT_EQ(NetCountPlayers(), 2);
  LetIdle();
  EXPECT_STREQ(As(joined, [&] { return NetGetPlayerName(a); }).c_str(), "A");

  // Joins let in again while the worker waits: the listening socket is
  // waited on from then on.
  NetSetAcceptJoins(0);
  LetIdle();
  NetSetAcceptJoins(1);
  LetIdle();
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(port));
  EXPECT_EQ(peer.Join("raw"), 105);
}

TEST_F(WakeTest, PacketsAlreadyReadAreServedWithNothingMoreArriving) {
  // A peer's packets that came in one piece are all in the host's hands
  // after its first read, one served per pass: the sockets show nothing
  // more, yet every packet must get through.
  stretchMs = 60000;
  const uint16_t a = HostWithPlayer("A");
  ASSERT_EQ(a, 101);
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(port));
  const uint16_t b = peer.Join("B");
  ASSERT_EQ(b, 102);
  std::string burst;
  for (int i = 0; i < 50; ++i) burst += RawPacketBytes(3, a, b, "m" + std::to_string(i));
  LetIdle();
  ASSERT_TRUE(peer.Send(burst));
  for (int i = 0; i < 50; ++i) ASSERT_EQ(MessageFor(a), "m" + std::to_string(i));
}

TEST_F(WakeTest, AStopEndsAWaitingWorkerAtOnce) {
  stretchMs = 60000;
  ASSERT_EQ(HostWithPlayer("A"), 101);
  ASSERT_EQ(JoinWithPlayer("B"), 103);
  LetIdle();
  const int before = waits;
  As(joined, [] {
    NetStopSession();
    return 0;
  });
  EXPECT_EQ(As(joined, [] { return NetIsRunning(); }), 0);
  // The host saw the joined program go, and still waits.
  LetIdle();
  EXPECT_EQ(NetIsRunning(), 1);
  EXPECT_GT(waits, before);
  NetStopSession();
  EXPECT_EQ(NetIsRunning(), 0);
}

TEST_F(WakeTest, AnIdleSessionWakesAtMost100TimesASecond) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  ASSERT_EQ(JoinWithPlayer("B"), 103);
  LetIdle();
  waits = 0;
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const int counted = waits;
  const int64_t elapsed = SocketTest::MsSince(start);
  // Two workers, each at most one wake-up per 10 ms, and each idle pass did wait.
  EXPECT_LE(counted, 2 * (elapsed / 10 + 1));
  EXPECT_GE(counted, 2);
  EXPECT_EQ(longestAsked, 10);
}

TEST_F(WakeTest, RoundTripsBetweenIdleProgramsTakeNoSleep) {
  // Every idle wait lasts a minute unless something wakes it: each round trip
  // below passes two idle workers twice, so it ends in time only when every
  // hop wakes the worker it reaches. How fast is for the latency benchmark.
  stretchMs = 60000;
  const uint16_t a = HostWithPlayer("A");
  ASSERT_EQ(a, 101);
  const uint16_t b = JoinWithPlayer("B");
  ASSERT_EQ(b, 103);
  for (int round = 0; round < 15; ++round) {
    LetIdle();
    const auto start = Clock::now();
    ASSERT_EQ(NetSendMessage(a, b, DynString("ping")), 1);
    bool answered = false;
    while (!answered && SocketTest::MsSince(start) < 10000) {
      if (!As(joined, [&] { return NetReadMessage(b); }).empty()) {
        As(joined, [&] { return NetSendMessage(b, a, DynString("pong")); });
      }
      answered = !NetReadMessage(a).empty();
      std::this_thread::yield();
    }
    ASSERT_TRUE(answered) << "round " << round;
  }
}

}  // namespace
