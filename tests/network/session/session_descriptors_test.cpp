// A hosting program that cannot take a waiting connection (no descriptor
// left) must not spin on the listening socket, which stays readable while
// the connection waits, and must take it once descriptors are free again.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/net.h"
#include "tests/network/session/session_fixture.h"

namespace {

std::atomic<bool> refuse{false};
std::atomic<int> accepts{0};

// While refusing, the accept runs with no descriptor to spare: the system
// refuses it for real and the connection stays waiting.
int32_t CountedAccept(int32_t socket, PlatNetAddress* peer) {
  ++accepts;
  if (!refuse) return PlatNetPosix().accept(socket, peer);
  rlimit held{};
  getrlimit(RLIMIT_NOFILE, &held);
  rlimit none = held;
  none.rlim_cur = 0;
  setrlimit(RLIMIT_NOFILE, &none);
  const int32_t result = PlatNetPosix().accept(socket, peer);
  setrlimit(RLIMIT_NOFILE, &held);
  return result;
}

class DescriptorsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    refuse = false;
    accepts = 0;
    counted = PlatNetPosix();
    counted.accept = CountedAccept;
    PlatNetSetBackend(&counted);
  }
  void TearDown() override {
    refuse = false;
    SessionTest::TearDown();
    PlatNetSetBackend(nullptr);
  }
  PlatNetBackend counted{};
};

TEST_F(DescriptorsTest, AHostOutOfDescriptorsRetriesInsteadOfSpinning) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  refuse = true;
  accepts = 0;
  RawPeer waiting;
  ASSERT_TRUE(waiting.Connect(port));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // Tried again about every 100 ms; a worker that spins tries thousands of times.
  const int tries = accepts.load();
  EXPECT_GE(tries, 2);
  EXPECT_LE(tries, 30);
  EXPECT_EQ(NetIsRunning(), 1);

  // Descriptors free again: the waiting program gets in and is answered.
  refuse = false;
  EXPECT_EQ(waiting.Join("late"), 102);
  EXPECT_EQ(NetCountPlayers(), 2);
}

}  // namespace
