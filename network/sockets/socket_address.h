// The socket layer's address record and what is done with it: building
// records, converting them to and from the system's form, and their texts.
// Addresses and ports inside a record are in network order; the functions
// take and give ports in host order.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/net/net.h"

struct SocketAddress {
  int32_t family;       // 2 IPv4, 23 IPv6, 0 only in SockAnyAddress, -1 only in SockNoAddress
  uint32_t address[4];  // IPv4 in address[0], IPv6 in all four; the bytes in network order
  uint16_t port;        // network order
};

constexpr int32_t kSockFamilyIpv4 = kNetFamilyIpv4;
constexpr int32_t kSockFamilyIpv6 = kNetFamilyIpv6;

// Every failed look-up and every question about a free slot gives a copy of it.
inline constexpr SocketAddress SockNoAddress = {-1, {0, 0, 0, 0}, 0};
// Its all-zero address is the bind address of listening and UDP sockets.
inline constexpr SocketAddress SockAnyAddress = {0, {0, 0, 0, 0}, 0};

// Whether the record equals SockNoAddress in family, address and port.
bool SockIsNoAddress(const SocketAddress& address);
// Whether two records name the same end point: family, port and the address
// bytes of the family (4, or 16 for IPv6).
bool SockSameAddress(const SocketAddress& a, const SocketAddress& b);

// A 16-bit value between host and network order (the same swap both ways).
constexpr uint16_t SockNetOrder16(uint16_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<uint16_t>(value >> 8 | value << 8);
  } else {
    return value;
  }
}

// Family, port (converted to network order) and address: no bytes give an
// all-zero address, family 23 takes 16 bytes, any other family 4 bytes.
SocketAddress& SockMakeAddress(SocketAddress& out, int32_t family, const uint8_t* bytes, uint16_t port);
// An IPv4 record from the host-order value b0 + b1·2^8 + b2·2^16 + b3·2^24
// in network order, so the address reads b3.b2.b1.b0.
SocketAddress& SockMakeIpv4Address(SocketAddress& out, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3,
                                   uint16_t port);
// 23 for version 6, else 2.
int32_t SockFamilyOf(int32_t version);
// The port in host order.
uint16_t SockAddressPort(const SocketAddress& address);

// Between the record and the system's form: family 23 is IPv6; any other
// family keeps its value with the IPv4 bytes.
SocketAddress SockAddressFromSockaddr(const PlatNetAddress& system);
PlatNetAddress SockAddressToSockaddr(const SocketAddress& address);

// Room for the longest address text and its NUL.
constexpr size_t kSockAddressTextSize = 48;

// Family 23 gives the IPv6 text of SockFormatIpv6; any other family (-1 and 0
// included) the four bytes of address[0] as "%u.%u.%u.%u". The text lives in
// a buffer of the calling thread, overwritten by its next call.
const char* SockAddressToText(const SocketAddress& address);
// The same into text (kSockAddressTextSize bytes), from the address bytes.
char* SockFormatAddress(int32_t family, const uint8_t* bytes, char* text);
// Eight lower-case hexadecimal fields without leading zeros; the longest run
// (the earliest of equal ones) of at least two zero fields written as "::";
// "::a.b.c.d" and "::ffff:a.b.c.d" for the IPv4-compatible and mapped forms.
char* SockFormatIpv6(const uint8_t bytes[16], char* text);
