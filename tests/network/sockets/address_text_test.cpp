/*
 * Checks how socket addresses become text and records. IPv6 prints in compressed form, with the
 * last 32 bits in dotted form where the cases expect it. IPv4 prints its four bytes whatever the
 * family field holds. The address record is also checked for its fields and for its round trip
 * through the system's sockaddr form.
 */
#include <gtest/gtest.h>

#include <string>

#include "network/sockets/socket_address.h"

namespace {

// Packs each 16-bit field high byte first, so 0xfe80 becomes bytes fe 80. Every call here passes
// exactly eight fields, which fill all 16 bytes.
std::string Ipv6Text(std::initializer_list<unsigned> fields) {
  uint8_t bytes[16];
  int i = 0;
  for (unsigned f : fields) {
    bytes[i++] = static_cast<uint8_t>(f >> 8);
    bytes[i++] = static_cast<uint8_t>(f);
  }
  char text[kSockAddressTextSize];
  return SockFormatIpv6(bytes, text);
}

TEST(AddressText, Ipv6CompressedForm) {
  EXPECT_EQ(Ipv6Text({0, 0, 0, 0, 0, 0, 0, 0}), "::");
  EXPECT_EQ(Ipv6Text({0, 0, 0, 0, 0, 0, 0, 1}), "::1");
  EXPECT_EQ(Ipv6Text({1, 0, 0, 0, 0, 0, 0, 0}), "1::");
  EXPECT_EQ(Ipv6Text({1, 0, 0, 1, 0, 0, 0, 1}), "1:0:0:1::1");        // the longer run wins
  EXPECT_EQ(Ipv6Text({1, 0, 0, 2, 0, 0, 3, 4}), "1::2:0:0:3:4");      // the earlier of equal runs
  EXPECT_EQ(Ipv6Text({1, 2, 3, 4, 5, 6, 0, 8}), "1:2:3:4:5:6:0:8");   // a single zero field stays
  EXPECT_EQ(Ipv6Text({0, 0, 0, 0, 0, 0xffff, 0x102, 0x304}), "::ffff:1.2.3.4");
  EXPECT_EQ(Ipv6Text({0, 0, 0, 0, 0, 0, 0xc0a8, 0x0101}), "::192.168.1.1");
  EXPECT_EQ(Ipv6Text({0xfe80, 0, 0, 0, 0xabc, 0xff, 0xfe00, 0x1}), "fe80::abc:ff:fe00:1");
  EXPECT_EQ(Ipv6Text({0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff}),
            "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
  EXPECT_EQ(Ipv6Text({0, 0, 0, 0, 0, 0xffff, 0xffff, 0xffff}), "::ffff:255.255.255.255");
}

TEST(AddressText, Ipv4BytesAreUnsignedWhateverTheFamily) {
  const uint8_t bytes[4] = {200, 1, 255, 0};
  SocketAddress a;
  // None of these family values is the IPv6 value 23, and all give the same IPv4 text. Each byte
  // is read as unsigned, so 200 and 255 print as they are.
  for (int32_t family : {2, 0, -1, 7}) {
    SockMakeAddress(a, family, bytes, 0);
    EXPECT_STREQ(SockAddressToText(a), "200.1.255.0") << family;
  }
  EXPECT_STREQ(SockAddressToText(SockNoAddress), "0.0.0.0");
}

TEST(SocketAddressRecord, MakingRecords) {
  SocketAddress a;
  // The four byte arguments print last to first: 1, 2, 3, 4 reads as 4.3.2.1.
  SockMakeIpv4Address(a, 1, 2, 3, 4, 0x1234);
  EXPECT_EQ(a.family, 2);
  EXPECT_STREQ(SockAddressToText(a), "4.3.2.1");
  EXPECT_EQ(SockAddressPort(a), 0x1234);
  const auto* portBytes = reinterpret_cast<const uint8_t*>(&a.port);
  EXPECT_EQ(portBytes[0], 0x12);  // network order inside the record
  EXPECT_EQ(portBytes[1], 0x34);

  uint8_t v6[16] = {0x20, 0x01, 0x0d, 0xb8};
  v6[15] = 9;
  SockMakeAddress(a, 23, v6, 80);
  EXPECT_STREQ(SockAddressToText(a), "2001:db8::9");
  // A null byte pointer gives the all-zero IPv6 address "::", which the test still expects not to
  // count as no address.
  SockMakeAddress(a, 23, nullptr, 80);
  EXPECT_STREQ(SockAddressToText(a), "::");
  EXPECT_FALSE(SockIsNoAddress(a));

  SocketAddress none = SockNoAddress;
  EXPECT_TRUE(SockIsNoAddress(none));
  none.port = 1;
  EXPECT_FALSE(SockIsNoAddress(none));

  // Version numbers map to family values: 6 to 23, and both 4 and 0 to 2.
  EXPECT_EQ(SockFamilyOf(6), 23);
  EXPECT_EQ(SockFamilyOf(4), 2);
  EXPECT_EQ(SockFamilyOf(0), 2);
}

TEST(SocketAddressRecord, SystemFormRoundTrip) {
  uint8_t v6[16] = {0xfe, 0x80};
  v6[15] = 1;
  SocketAddress a;
  SockMakeAddress(a, 23, v6, 27910);
  // Going to the system form and back keeps family 23, the port and all sixteen address bytes.
  const SocketAddress back = SockAddressFromSockaddr(SockAddressToSockaddr(a));
  EXPECT_EQ(back.family, 23);
  EXPECT_EQ(SockAddressPort(back), 27910);
  EXPECT_STREQ(SockAddressToText(back), "fe80::1");

  SockMakeIpv4Address(a, 9, 8, 7, 6, 5);
  a.address[1] = 0xdeadbeef;  // beyond an IPv4 address: not carried
  const SocketAddress v4 = SockAddressFromSockaddr(SockAddressToSockaddr(a));
  EXPECT_EQ(v4.family, 2);
  EXPECT_EQ(v4.address[0], a.address[0]);
  EXPECT_EQ(v4.address[1], 0u);
}

}  // namespace
