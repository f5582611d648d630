// Peers that lie, overflow, stall or flood: none of them changes anything
// for the others, and the host neither crashes nor hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/network/session/session_fixture.h"

namespace {

TEST_F(SessionTest, NoPeerSpeaksForAnother) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  RawPeer p, q;
  ASSERT_TRUE(p.Connect(port));
  ASSERT_TRUE(q.Connect(port));
  const uint16_t pId = p.Join("P");
  const uint16_t qId = q.Join("Q");
  const uint16_t pQuery = p.Join("query", true);
  ASSERT_NE(pQuery, 0);
  ASSERT_EQ(NetCountPlayers(), 3);

  // Q as P: a message, a leave, a request in P's name.
  ASSERT_TRUE(q.SendPacket(3, 101, pId, "forged"));
  ASSERT_TRUE(q.SendPacket(4, 0, pId));
  ASSERT_TRUE(q.SendPacket(101, 0, pQuery));
  // Q as the host: a join answer and a reply to whoever is waiting.
  ASSERT_TRUE(q.SendPacket(2, 5000, 0));
  ASSERT_TRUE(q.SendPacket(101, 5000, 0, RawWord(77)));
  EXPECT_EQ(NetCreatePlayer(DynString("B")), 106);  // after 105, the host's own query player
  EXPECT_EQ(NetCountPlayers(), 4);

  RawPacket got;
  EXPECT_FALSE(p.Read(&got, 200));  // no answer to the forged request
  EXPECT_STREQ(NetReadMessage(101).c_str(), "");
  // Q's own words still count.
  ASSERT_TRUE(q.SendPacket(3, 101, qId, "genuine"));
  EXPECT_EQ(MessageFor(101), "genuine");
}

TEST_F(SessionTest, OversizeLengthClosesOnlyThatConnection) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  RawPeer good, bad;
  ASSERT_TRUE(good.Connect(port));
  ASSERT_TRUE(bad.Connect(port));
  const uint16_t goodId = good.Join("good");
  const uint16_t badId = bad.Join("bad");
  ASSERT_NE(badId, 0);
  ASSERT_TRUE(bad.Send(std::string("\x03\xd0\x07", 3) + RawWord(101) + RawWord(badId) + std::string(3000, 'x')));
  EXPECT_TRUE(bad.SeesClose());
  ASSERT_TRUE(good.SendPacket(3, 101, goodId, "still here"));
  EXPECT_EQ(MessageFor(101), "still here");
  EXPECT_EQ(NetPopDepartedPlayer(), badId);
}

TEST_F(SessionTest, WrongLengthsAreRefused) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(port));
  ASSERT_TRUE(peer.SendPacket(1, 0, 0, "short"));
  RawPacket got;
  EXPECT_FALSE(peer.Read(&got, 200));
  const uint16_t query = peer.Join("query", true);
  ASSERT_NE(query, 0);
  ASSERT_TRUE(peer.SendPacket(102, 0, query));             // no index
  ASSERT_TRUE(peer.SendPacket(101, 0, query, RawWord(1)));  // a count takes none
  ASSERT_TRUE(peer.SendPacket(103, 0, query, "abc"));
  EXPECT_FALSE(peer.Read(&got, 200));
  ASSERT_TRUE(peer.SendPacket(101, 0, query));
  ASSERT_TRUE(peer.Read(&got));
  EXPECT_EQ(got.kind, 101);
}

TEST_F(SessionTest, APeerThatNeverReadsCannotHoldTheHost) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  RawPeer deaf, listener;
  ASSERT_TRUE(deaf.Connect(port));
  ASSERT_TRUE(listener.Connect(port));
  deaf.ShrinkReceiveBuffer();
  const uint16_t deafId = deaf.Join("deaf");
  ASSERT_NE(deafId, 0);
  ASSERT_NE(listener.Join("listener"), 0);

  // Far more than the deaf peer's buffers hold, to everyone.
  constexpr int kMessages = 8000;
  const std::string text(1000, 'z');
  const auto start = std::chrono::steady_clock::now();
  int received = 0;
  std::thread reader([&] {
    RawPacket got;
    while (received < kMessages && listener.Read(&got, 8000)) ++received;
  });
  for (int i = 0; i < kMessages; ++i) ASSERT_EQ(NetSendMessage(101, 0, DynString(text.c_str())), 1);
  reader.join();
  EXPECT_EQ(received, kMessages);
  EXPECT_LT(SocketTest::MsSince(start), 20000);
  // The deaf peer was let go, and its player with it.
  EXPECT_TRUE(WaitFor([&] { return NetPopDepartedPlayer() == deafId; }, 5000));
}

TEST_F(SessionTest, AFloodOfConnectionsAndJoins) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  // 128 places, one of them the host's own connection: the rest of the
  // flood is closed as it comes.
  std::vector<RawPeer> peers(140);
  for (size_t i = 0; i < peers.size(); ++i) {
    ASSERT_TRUE(peers[i].Connect(port));
    // The host takes one connection a pass; a full backlog would make the
    // system drop connection attempts and retry them only a second later.
    if (i % 8 == 7) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::vector<bool> closed(peers.size());
  auto count = [&] {
    for (size_t i = 0; i < peers.size(); ++i) {
      if (!closed[i]) closed[i] = peers[i].SeesClose(1);
    }
    return std::count(closed.begin(), closed.end(), true);
  };
  EXPECT_TRUE(WaitFor([&] { return count() >= 13; }, 10000));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(count(), 13);
  EXPECT_FALSE(closed[0]);
  EXPECT_NE(peers[0].Join("first"), 0);

  // Ids stop at 0xFEFF: the records' waiting states lie above.
  {
    NetSessionLock hold(Session());
    Session().nextPlayerId = 0xFEFF;
  }
  EXPECT_EQ(peers[1].Join("last"), 0xFEFF);
  ASSERT_TRUE(peers[2].SendPacket(1, 0, 0, RawAnnouncement("none", false)));
  RawPacket none;
  EXPECT_FALSE(peers[2].Read(&none, 300));
  EXPECT_EQ(NetSendMessage(101, 0xFEFF, DynString("you")), 1);
  RawPacket got;
  ASSERT_TRUE(peers[1].Read(&got));
  EXPECT_EQ(got.payload, "you");
}

TEST_F(SessionTest, OneConnectionGetsAtMost256PlayerIds) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  RawPeer greedy;
  ASSERT_TRUE(greedy.Connect(port));
  std::string joins;
  for (int i = 0; i < 1000; ++i) joins += RawPacketBytes(1, 0, 0, RawAnnouncement("p" + std::to_string(i), false));
  ASSERT_TRUE(greedy.Send(joins));
  std::vector<uint16_t> ids;
  RawPacket got;
  while (greedy.Read(&got, 1000)) {
    EXPECT_EQ(got.kind, 2);
    ids.push_back(got.to);
  }
  ASSERT_EQ(ids.size(), 256u);
  EXPECT_EQ(ids.front(), 102);
  EXPECT_EQ(ids.back(), 357);

  // Another program still gets in, and talks.
  RawPeer other;
  ASSERT_TRUE(other.Connect(port));
  const uint16_t otherId = other.Join("other");
  EXPECT_EQ(otherId, 358);
  ASSERT_TRUE(other.SendPacket(3, 101, otherId, "hello A"));
  EXPECT_EQ(MessageFor(101), "hello A");
  EXPECT_EQ(NetSendMessage(101, otherId, DynString("hello other")), 1);
  ASSERT_TRUE(other.Read(&got));
  EXPECT_EQ(got.payload, "hello other");
  EXPECT_EQ(NetCountPlayers(), 258);
}

}  // namespace
