#include <gtest/gtest.h>

#include <thread>

#include "tests/network/session/session_fixture.h"

namespace {

TEST_F(SessionTest, HostingProgramsOwnPlayersTalkAndAsk) {
  ASSERT_EQ(NetHostSession(port), 1) << SockLastErrorText();
  EXPECT_EQ(NetIsRunning(), 1);
  EXPECT_EQ(NetCreatePlayer(DynString("A")), 101);
  EXPECT_EQ(NetCreatePlayer(DynString("B")), 102);
  // The program's own query pseudo-player, made for the first question, is never counted.
  EXPECT_EQ(NetCountPlayers(), 2);
  EXPECT_EQ(NetGetPlayerIdAt(0), 101);
  EXPECT_EQ(NetGetPlayerIdAt(1), 102);
  EXPECT_EQ(NetGetPlayerIdAt(2), 0);
  EXPECT_STREQ(NetGetPlayerName(102).c_str(), "B");
  EXPECT_STREQ(NetGetPlayerName(999).c_str(), "NO_DATA");

  EXPECT_EQ(NetSendMessage(101, 102, DynString("hi B")), 1);
  EXPECT_EQ(MessageFor(102), "hi B");
  EXPECT_EQ(NetGetLastSender(), 101);

  // To all: everyone but the sender.
  EXPECT_EQ(NetSendMessage(102, 0, DynString("to all")), 1);
  EXPECT_EQ(MessageFor(101), "to all");
  EXPECT_EQ(NetGetLastSender(), 102);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_STREQ(NetReadMessage(102).c_str(), "");
  EXPECT_EQ(NetGetLastSender(), 102);  // unchanged by a read that found nothing
}

TEST_F(SessionTest, RawPeerJoinsWithThePacketsBytes) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(port));
  ASSERT_TRUE(peer.SendPacket(1, 0, 0, RawAnnouncement("raw", false)));
  RawPacket answer;
  ASSERT_TRUE(peer.Read(&answer));
  EXPECT_EQ(answer.bytes, std::string("\x02\x00\x00\x66\x00\x00\x00", 7));  // id 102
  const uint16_t query = peer.Join("query", true);
  EXPECT_EQ(query, 103);

  const std::string count = RawPacketBytes(101, 0, query);
  EXPECT_EQ(count, std::string("\x65\x00\x00\x00\x00\x67\x00", 7));
  ASSERT_TRUE(peer.Send(count));
  ASSERT_TRUE(peer.Read(&answer));
  EXPECT_EQ(answer.bytes, std::string("\x65\x02\x00\x67\x00\x00\x00\x02\x00", 9));  // A and raw

  ASSERT_TRUE(peer.SendPacket(102, 0, query, RawWord(1)));
  ASSERT_TRUE(peer.Read(&answer));
  EXPECT_EQ(answer.bytes, std::string("\x66\x02\x00\x67\x00\x00\x00\x66\x00", 9));
  ASSERT_TRUE(peer.SendPacket(103, 0, query, RawWord(101)));
  ASSERT_TRUE(peer.Read(&answer));
  EXPECT_EQ(answer.bytes, std::string("\x67\x01\x00\x67\x00\x00\x00" "A", 8));
  ASSERT_TRUE(peer.SendPacket(103, 0, query, RawWord(4000)));
  ASSERT_TRUE(peer.Read(&answer));
  EXPECT_EQ(answer.payload, "NO_DATA");
  ASSERT_TRUE(peer.SendPacket(104, 0, query));
  ASSERT_TRUE(peer.Read(&answer));
  EXPECT_EQ(answer.bytes, std::string("\x68\x02\x00\x67\x00\x00\x00\x01\x00", 9));

  ASSERT_TRUE(peer.SendPacket(3, 101, 102, "from raw"));
  EXPECT_EQ(MessageFor(101), "from raw");
  EXPECT_EQ(NetGetLastSender(), 102);

  // A's message to all reaches the raw player (not its query pseudo-player).
  ASSERT_EQ(NetSendMessage(101, 0, DynString("all")), 1);
  ASSERT_TRUE(peer.Read(&answer));
  EXPECT_EQ(answer.bytes, std::string("\x03\x03\x00\x66\x00\x65\x00" "all", 10));
  EXPECT_FALSE(peer.Read(&answer, 200));

  ASSERT_TRUE(peer.SendPacket(4, 0, 102));
  EXPECT_TRUE(WaitFor([] { return NetCountPlayers() == 1; }));
  EXPECT_EQ(NetPopDepartedPlayer(), 102);
  EXPECT_EQ(NetPopDepartedPlayer(), 0);
}

TEST_F(SessionTest, DirectMessagesBetweenOtherProgramsAreForwarded) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  RawPeer p, q;
  ASSERT_TRUE(p.Connect(port));
  ASSERT_TRUE(q.Connect(port));
  const uint16_t pId = p.Join("P");
  const uint16_t qId = q.Join("Q");
  ASSERT_NE(pId, 0);
  ASSERT_NE(qId, 0);
  ASSERT_TRUE(p.SendPacket(3, qId, pId, "psst"));
  RawPacket got;
  ASSERT_TRUE(q.Read(&got));
  EXPECT_EQ(got.kind, 3);
  EXPECT_EQ(got.to, qId);
  EXPECT_EQ(got.from, pId);
  EXPECT_EQ(got.payload, "psst");
  // A message to an id nobody has goes nowhere.
  ASSERT_TRUE(p.SendPacket(3, 5000, pId, "lost"));
  EXPECT_FALSE(q.Read(&got, 200));
}

TEST_F(SessionTest, PacketsInPiecesAreReadWhole) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  RawPeer slow, other;
  ASSERT_TRUE(slow.Connect(port));
  ASSERT_TRUE(other.Connect(port));
  const uint16_t slowId = slow.Join("slow");
  const uint16_t otherId = other.Join("other");
  ASSERT_NE(otherId, 0);

  // Half a header, then nothing for a while: the others go on meanwhile.
  const std::string message = RawPacketBytes(3, 101, slowId, "in pieces");
  ASSERT_TRUE(slow.Send(message.substr(0, 3)));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ASSERT_TRUE(other.SendPacket(3, 101, otherId, "meanwhile"));
  EXPECT_EQ(MessageFor(101), "meanwhile");
  // The rest of the header, and the payload in a later pass: not lost.
  ASSERT_TRUE(slow.Send(message.substr(3, 4)));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  ASSERT_TRUE(slow.Send(message.substr(7)));
  EXPECT_EQ(MessageFor(101), "in pieces");
}

TEST_F(SessionTest, ADroppedConnectionTakesAllItsPlayers) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  {
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_EQ(peer.Join("one"), 102);
    ASSERT_EQ(peer.Join("two"), 103);
    EXPECT_EQ(NetCountPlayers(), 3);
  }
  EXPECT_TRUE(WaitFor([] { return NetCountPlayers() == 1; }));
  EXPECT_EQ(NetPopDepartedPlayer(), 103);  // the most recent first
  EXPECT_EQ(NetPopDepartedPlayer(), 102);
  EXPECT_EQ(NetPopDepartedPlayer(), 0);
}

TEST_F(SessionTest, WhileJoinsAreClosedNobodyGetsIn) {
  ASSERT_EQ(NetHostSession(port), 1);
  EXPECT_EQ(NetCountPlayers(), 0);  // the program's own connection is in (its query player is 101)
  NetSetAcceptJoins(0);
  // A registration gets no answer: after 5 s its record is gone again.
  EXPECT_EQ(NetCreatePlayer(DynString("X")), 0);
  {
    NetSessionLock hold(Session());
    EXPECT_EQ(Session().localPlayers.size(), 1u);  // the query player only
    EXPECT_EQ(Session().hostPlayers.size(), 1u);
  }
  RawPeer peer;
  ASSERT_TRUE(peer.Connect(port));
  EXPECT_FALSE(peer.SeesClose(300));  // not taken in, not refused either
  NetSetAcceptJoins(1);
  EXPECT_EQ(peer.Join("late"), 102);
}

TEST_F(SessionTest, MessageTextsUpTo1024Bytes) {
  ASSERT_EQ(HostWithPlayer("A"), 101);
  const std::string most(1024, 'm');
  EXPECT_EQ(NetSendMessage(101, 101, DynString(most.c_str())), 1);
  EXPECT_EQ(MessageFor(101), most);
  const std::string over(1025, 'o');
  EXPECT_EQ(NetSendMessage(101, 101, DynString(over.c_str())), 0);
  EXPECT_EQ(NetSendMessage(101, 70000, DynString("x")), 0);
  EXPECT_EQ(NetSendMessage(101, -1, DynString("x")), 0);
}

}  // namespace
