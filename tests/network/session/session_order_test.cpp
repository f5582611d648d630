// What the hosting program's own players get: each sender's messages in the
// order they were sent, whether they were addressed to all or to one player,
// and a burst to all that neither ends the session nor piles up copies.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "network/session/session_worker_internal.h"
#include "network/sockets/socket_commands.h"
#include "tests/network/session/session_fixture.h"

namespace {

// "<letter> <number>": the sender's letter and the message's number.
bool ParseNumbered(const std::string& text, char* sender, int* number) {
  if (text.size() < 3 || text[1] != ' ') return false;
  *sender = text[0];
  *number = std::stoi(text.substr(2));
  return true;
}

// The hosting program knows its own connection by its address, of either family.
class OrderTest : public SessionTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(OrderTest, EverySendersMessagesArriveInTheOrderSentHoweverAddressed) {
  NetSetAddressFamily(GetParam());
  ASSERT_EQ(HostWithPlayer("A"), 101) << SockLastErrorText();
  const uint16_t b = NetCreatePlayer(DynString("B"));
  ASSERT_EQ(b, 102);
  RawPeer c;
  ASSERT_TRUE(c.Connect(port));
  const uint16_t cId = c.Join("C");
  ASSERT_EQ(cId, 103);

  // A (of the hosting program) and C (of another program) each send 1,000
  // pairs, one message to all and one to B, numbered in the order sent.
  constexpr int kPairs = 1000;
  std::thread other([&] {
    std::string bytes;
    for (int i = 0; i < 2 * kPairs; ++i) {
      bytes += RawPacketBytes(3, i % 2 == 0 ? 65535 : b, cId, "C " + std::to_string(i));
    }
    c.Send(bytes);
    // What A sends to all reaches C too: read so that it never backs up.
    RawPacket got;
    for (int i = 0; i < kPairs && c.Read(&got, 10000); ++i) {
    }
  });
  for (int i = 0; i < 2 * kPairs; ++i) {
    ASSERT_EQ(NetSendMessage(101, i % 2 == 0 ? 0 : b, DynString(("A " + std::to_string(i)).c_str())), 1);
  }
  other.join();

  int next[2] = {0, 0};
  int read = 0;
  std::string text;
  while (read < 4 * kPairs && !(text = MessageFor(b)).empty()) {
    ++read;
    char sender = 0;
    int number = -1;
    ASSERT_TRUE(ParseNumbered(text, &sender, &number)) << text;
    const int who = sender == 'A' ? 0 : 1;
    ASSERT_EQ(number, next[who]) << "from " << sender << ", after " << read - 1 << " messages";
    ++next[who];
  }
  EXPECT_EQ(next[0], 2 * kPairs);
  EXPECT_EQ(next[1], 2 * kPairs);
}

INSTANTIATE_TEST_SUITE_P(Families, OrderTest, ::testing::Values(4, 6),
                         [](const ::testing::TestParamInfo<int32_t>& info) { return "IPv" + std::to_string(info.param); });

TEST_F(SessionTest, BurstsToAllKeepTheSessionAndReachEveryPlayerInOrder) {
  ASSERT_EQ(HostWithPlayer("sender"), 101);
  RawPeer reader;
  ASSERT_TRUE(reader.Connect(port));
  ASSERT_NE(reader.Join("reader"), 0);

  // Each round one more local player, then a burst of 1,000-byte messages
  // to all, numbered, which the hosting program's players do not read yet:
  // they get theirs without the program's own connection, which must never
  // fall behind and end the session.
  constexpr int kRounds = 20;
  constexpr int kPerRound = 3000;
  int received = 0;
  std::thread reading([&] {
    RawPacket got;
    while (received < kRounds * kPerRound && reader.Read(&got, 10000)) ++received;
  });
  std::vector<uint16_t> locals;
  std::string text(1000, 'x');
  for (int round = 0; round < kRounds; ++round) {
    const uint16_t local = NetCreatePlayer(DynString(("local " + std::to_string(round)).c_str()));
    ASSERT_NE(local, 0) << "round " << round;
    locals.push_back(local);
    for (int i = round * kPerRound; i < (round + 1) * kPerRound; ++i) {
      std::snprintf(text.data(), 8, "%07d", i);
      text[7] = 'x';
      ASSERT_EQ(NetSendMessage(101, 0, DynString(text.c_str())), 1) << "round " << round << ", message " << i;
    }
  }
  reading.join();
  EXPECT_EQ(received, kRounds * kPerRound);
  EXPECT_EQ(NetIsRunning(), 1);

  // The last message goes to the sender: when it has come, so have the others.
  ASSERT_EQ(NetSendMessage(locals.back(), 101, DynString("end")), 1);
  ASSERT_EQ(MessageFor(101), "end");
  // Every local player holds the messages sent since it came, in order, as
  // many as its bound keeps.
  for (size_t k = 0; k < locals.size(); ++k) {
    const int owed = static_cast<int>(kRounds - k) * kPerRound;
    bool full;
    {
      NetSessionLock hold(Session());
      full = NetFindPlayer(Session().localPlayers, locals[k])->messageBytes > kNetMostWaitingBytes - 2000;
    }
    int next = static_cast<int>(k) * kPerRound;
    for (std::string got; !(got = NetReadMessage(locals[k]).c_str()).empty(); ++next) {
      ASSERT_EQ(std::stoi(got.substr(0, 7)), next) << "player " << locals[k];
    }
    if (!full) {
      EXPECT_EQ(next, static_cast<int>(k) * kPerRound + owed) << "player " << locals[k];
    }
  }
}

TEST_F(SessionTest, WhatAPlayerHoldsUnreadStaysWithinItsBound) {
  ASSERT_EQ(HostWithPlayer("sender"), 101);
  const uint16_t deaf = NetCreatePlayer(DynString("deaf"));
  ASSERT_NE(deaf, 0);
  // More than the bound holds of 1,000-byte messages, to a player that does
  // not read: the oldest are kept, in order, the rest dropped.
  const int kMessages = static_cast<int>(kNetMostWaitingBytes / 1000) + 500;
  std::string text(1000, 'x');
  for (int i = 0; i < kMessages; ++i) {
    std::snprintf(text.data(), 8, "%07d", i);
    text[7] = 'x';
    ASSERT_EQ(NetSendMessage(101, deaf, DynString(text.c_str())), 1);
  }
  // The last message goes to the sender: when it has come, so have the others.
  ASSERT_EQ(NetSendMessage(deaf, 101, DynString("end")), 1);
  ASSERT_EQ(MessageFor(101), "end");
  size_t held = 0;
  {
    NetSessionLock hold(Session());
    const NetPlayer* player = NetFindPlayer(Session().localPlayers, deaf);
    ASSERT_NE(player, nullptr);
    EXPECT_LE(player->messageBytes, kNetMostWaitingBytes);
    EXPECT_GT(player->messageBytes, kNetMostWaitingBytes - 2000);
    held = player->messages.size();
  }
  EXPECT_LT(held, static_cast<size_t>(kMessages));
  for (size_t i = 0; i < held; ++i) {
    ASSERT_EQ(std::stoi(std::string(NetReadMessage(deaf).c_str()).substr(0, 7)), static_cast<int>(i));
  }
  EXPECT_STREQ(NetReadMessage(deaf).c_str(), "");
}

}  // namespace
