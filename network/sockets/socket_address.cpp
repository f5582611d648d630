/*
 * Builds, compares and converts address records. The family decides how many address bytes count:
 * 16 for family 23 and 4 for any other. Records built from bytes keep their unused words at zero.
 */
#include "network/sockets/socket_address.h"

#include <cstring>

bool SockIsNoAddress(const SocketAddress& address) {
  return address.family == SockNoAddress.family && address.address[0] == 0 && address.address[1] == 0 &&
         address.address[2] == 0 && address.address[3] == 0 && address.port == SockNoAddress.port;
}

bool SockSameAddress(const SocketAddress& a, const SocketAddress& b) {
  // Only the words of a's family are compared, so two IPv4 records that differ only in address[1]
  // still count as the same; the family test keeps mixed families apart.
  const size_t words = a.family == kSockFamilyIpv6 ? 4 : 1;
  return a.family == b.family && a.port == b.port && std::memcmp(a.address, b.address, words * sizeof a.address[0]) == 0;
}

SocketAddress& SockMakeAddress(SocketAddress& out, int32_t family, const uint8_t* bytes, uint16_t port) {
  out.family = family;
  // On a little-endian machine the port is stored swapped: port 80 (0x0050) is kept as 0x5000.
  out.port = SockNetOrder16(port);
  // Zeroed first, so a null bytes pointer, or a 4-byte IPv4 copy, leaves no stale words behind.
  std::memset(out.address, 0, sizeof out.address);
  if (bytes) std::memcpy(out.address, bytes, family == kSockFamilyIpv6 ? 16 : 4);
  return out;
}

SocketAddress& SockMakeIpv4Address(SocketAddress& out, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3,
                                   uint16_t port) {
  // The host-order value b0 + b1·2^8 + ... in network order: its most
  // significant byte, b3, comes first.
  const uint8_t bytes[4] = {b3, b2, b1, b0};
  return SockMakeAddress(out, kSockFamilyIpv4, bytes, port);
}

int32_t SockFamilyOf(int32_t version) { return version == 6 ? kSockFamilyIpv6 : kSockFamilyIpv4; }

uint16_t SockAddressPort(const SocketAddress& address) { return SockNetOrder16(address.port); }

SocketAddress SockAddressFromSockaddr(const PlatNetAddress& system) {
  SocketAddress out = {system.family, {0, 0, 0, 0}, system.port};
  std::memcpy(out.address, system.bytes, system.family == kSockFamilyIpv6 ? 16 : 4);
  return out;
}

PlatNetAddress SockAddressToSockaddr(const SocketAddress& address) {
  PlatNetAddress out;
  out.family = address.family;
  // The port goes across unconverted, as it does in SockAddressFromSockaddr.
  out.port = address.port;
  std::memcpy(out.bytes, address.address, address.family == kSockFamilyIpv6 ? 16 : 4);
  return out;
}
