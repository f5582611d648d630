// Waiting on many slots at once, and the wake-up that ends such a wait.
#include <gtest/gtest.h>

#include <thread>

#include "network/sockets/socket_wait.h"
#include "tests/network/sockets/socket_fixture.h"

namespace {

using SocketWaitTest = SocketTest;

TEST_F(SocketWaitTest, EachSlotIsMarkedForWhatItWaitsFor) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0);
  struct Case {
    const char* what;
    bool sendToServer;
    uint8_t clientForWriting;
    int32_t ready;
    uint8_t clientReady, serverReady;
  };
  const Case cases[] = {
      {"nothing to read", false, 0, 0, 0, 0},
      {"the client has room to write", false, 1, 1, 1, 0},
      {"bytes wait at the server", true, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sendToServer) {
      ASSERT_EQ(SockSend(p.client, "x", 1, nullptr), 1);
    }
    ASSERT_TRUE(WaitFor([&] { return !c.sendToServer || SockPollReadable(p.server) == 1; }));
    SockWaitEntry entries[] = {{p.client, c.clientForWriting, 9}, {p.server, 0, 9}};
    EXPECT_EQ(SockWaitSlots(entries, 2, nullptr, 20), c.ready);
    EXPECT_EQ(entries[0].ready, c.clientReady);
    EXPECT_EQ(entries[1].ready, c.serverReady);
  }
  // A slot closed meanwhile is reported, so its reader finds out.
  SockWaitEntry gone[] = {{p.server, 0, 0}, {kSockSlotCount - 1, 0, 0}};
  ASSERT_EQ(SockClose(p.client), 0);
  EXPECT_EQ(SockWaitSlots(gone, 2, nullptr, 1000), 2);
  EXPECT_EQ(gone[0].ready, 1);
  EXPECT_EQ(gone[1].ready, 1);
}

TEST_F(SocketWaitTest, AWakeUpEndsOneWaitAndIsUsedUp) {
  const Pair p = Connect();
  ASSERT_GE(p.server, 0);
  SockWake wake;
  SockWaitEntry entry{p.server, 0, 0};
  // Signals given before the wait count once, however many.
  wake.Signal();
  wake.Signal();
  EXPECT_EQ(SockWaitSlots(&entry, 1, &wake, 60000), 1);
  EXPECT_EQ(entry.ready, 0);
  EXPECT_EQ(SockWaitSlots(&entry, 1, &wake, 10), 0);

  // From another thread, while a wait of a minute is under way.
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    wake.Signal();
  });
  EXPECT_EQ(SockWaitSlots(&entry, 1, &wake, 60000), 1);
  waker.join();

  // No slots at all: the wake-up alone.
  wake.Signal();
  EXPECT_EQ(SockWaitSlots(nullptr, 0, &wake, 60000), 1);
  EXPECT_EQ(SockWaitSlots(nullptr, -1, &wake, 0), -1);
}

}  // namespace
