// The plain socket commands a program calls: the socket layer with texts.
// An address text is a text of exactly 4 (IPv4) or 16 (IPv6) raw address
// bytes in network order. Slots and results are those of the socket layer;
// ports are in host order.
#pragma once
#include <cstdint>

#include "network/sockets/socket_address.h"
#include "values/text/dyn_string.h"

// The engine error for an address family other than IPv4 or IPv6.
constexpr int32_t kNetErrorAddressFamily = 4;
// The most a single NetReceive takes.
constexpr int32_t kNetReceiveMost = 64 * 1024 * 1024;

int32_t NetStartSockets();  // 1 started, else 0
void NetStopSockets();      // one release
// 4 selects IPv4, 6 IPv6; any other version reports error 4 and selects IPv4.
void NetSetAddressFamily(int32_t version);
int32_t NetListenTcp(uint16_t port);
// Resolves the name and connects; -1 when the name does not resolve.
int32_t NetConnectTcp(const DynString& host, uint16_t port, int32_t timeoutMs);
// The peer's address text in `address` (emptied first).
int32_t NetAcceptTcp(int32_t listenSlot, DynString& address);
int32_t NetOpenUdp(uint16_t port);
// Sends the data's bytes; the address text and port matter for UDP slots only,
// but an address text of another length reports error 4 on any slot.
int32_t NetSend(int32_t slot, const DynString& data, const DynString& address, uint16_t port);
// One read of at most maximum bytes into text (emptied when nothing came);
// the socket layer's result. A maximum below 1 or above kNetReceiveMost is
// refused with -1.
int32_t NetReceive(int32_t slot, DynString& text, int32_t maximum);
// The first address of the name; 4 zero bytes when it does not resolve.
DynString NetResolveHost(const DynString& host);
// The printed form of an address text; a bad length reports error 4 and gives "0.0.0.0".
DynString NetAddressBytesToText(const DynString& address);
DynString NetGetPeerAddress(int32_t slot);  // 4 zero bytes for a free slot
int32_t NetGetPeerPort(int32_t slot);       // 0 for a free slot
int32_t NetClose(int32_t slot);             // 1 closed, else 0
int32_t NetSetBlocking(int32_t slot, int32_t flag);
// A record from an address text; another length reports error 4 and gives
// the no-address record.
SocketAddress NetAddressFromBytes(const DynString& address, uint16_t port);
DynString NetAddressToBytes(const SocketAddress& address);
// This machine's addresses joined by "|" (no "|" at the end); empty when none.
DynString NetGetLocalAddresses();
DynString NetGetLastErrorText();
