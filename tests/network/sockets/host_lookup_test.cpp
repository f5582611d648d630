/*
 * Checks host resolution in whichever address family is selected. It also covers the error codes
 * and text left by a name that does not resolve, what a null or empty name resolves to, the
 * separator-ended list of this machine's addresses, and the text given for each error code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/network/sockets/socket_fixture.h"

namespace {

TEST_F(SocketTest, ResolvesAddressTextsAndNamesInTheSelectedFamily) {
  SocketAddress a = SockResolveHost("127.0.0.1", 8080);
  EXPECT_EQ(a.family, 2);
  EXPECT_STREQ(SockAddressToText(a), "127.0.0.1");
  EXPECT_EQ(SockAddressPort(a), 8080);
  a = SockResolveHost("localhost", 1);
  EXPECT_FALSE(SockIsNoAddress(a));
  EXPECT_EQ(a.family, 2);

  // With IPv6 selected an IPv4-only answer comes as a mapped IPv6 address.
  EXPECT_EQ(SockSelectFamily(6), 23);
  a = SockResolveHost("127.0.0.1", 80);
  EXPECT_EQ(a.family, 23);
  EXPECT_STREQ(SockAddressToText(a), "::ffff:127.0.0.1");
  a = SockResolveHost("::1", 80);
  EXPECT_STREQ(SockAddressToText(a), "::1");
  EXPECT_EQ(SockSelectFamily(4), 2);
  EXPECT_TRUE(SockIsNoAddress(SockResolveHost("::1", 80)));  // no IPv4 form
}

TEST_F(SocketTest, NameThatDoesNotResolveGivesNoAddress) {
  const SocketAddress a = SockResolveHost("no-such-host.invalid", 80);
  EXPECT_TRUE(SockIsNoAddress(a));
  // A failed lookup leaves a code somewhere from 11001 to 11004 rather than one fixed value, along
  // with a non-empty text for it.
  EXPECT_GE(SockGetLastError(), 11001);
  EXPECT_LE(SockGetLastError(), 11004);
  EXPECT_NE(std::string(SockLastErrorText()), "");
}

TEST_F(SocketTest, EmptyNameResolvesToThisMachine) {
  // Both a null and an empty name give an IPv4 address of this machine, with the port kept.
  for (const char* name : {static_cast<const char*>(nullptr), ""}) {
    const SocketAddress a = SockResolveHost(name, 27910);
    EXPECT_FALSE(SockIsNoAddress(a));
    EXPECT_EQ(a.family, 2);
    EXPECT_EQ(SockAddressPort(a), 27910);
  }
}

TEST_F(SocketTest, LocalAddressListEndsEachEntryWithTheSeparator) {
  int32_t count = -1;
  const char* list = SockListLocalAddresses(&count, "|");
  ASSERT_NE(list, nullptr) << SockLastErrorText();
  ASSERT_GE(count, 1);
  const std::string text = list;
  int entries = 0;
  size_t start = 0;
  // Every entry is followed by its own separator, so after the last one start must equal the
  // text's length. Any text after the final separator would fail that check.
  for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
    const std::string entry = text.substr(start, bar - start);
    unsigned b[4];
    EXPECT_EQ(std::sscanf(entry.c_str(), "%u.%u.%u.%u", &b[0], &b[1], &b[2], &b[3]), 4) << entry;
    ++entries;
    start = bar + 1;
  }
  EXPECT_EQ(start, text.size());
  EXPECT_EQ(entries, count);
  // The loopback entry, when the machine's name lists it, comes last.
  const size_t loopback = text.find("127.0.0.1|");
  if (loopback != std::string::npos) {
    EXPECT_EQ(loopback + 10, text.size());
  }
}

TEST_F(SocketTest, ErrorTexts) {
  // A known code prints as the number, a space and its text. An unknown code such as 123456 gives
  // an empty string.
  SockSetLastError(0);
  EXPECT_STREQ(SockLastErrorText(), "0 Success");
  SockSetLastError(10054);
  EXPECT_STREQ(SockLastErrorText(), "10054 Connection reset by peer");
  SockSetLastError(10093);
  EXPECT_STREQ(SockLastErrorText(), "10093 The socket layer is not started");
  SockSetLastError(123456);
  EXPECT_STREQ(SockLastErrorText(), "");
}

}  // namespace
