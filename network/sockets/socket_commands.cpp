/*
 * Exposes the socket layer to program commands. Address texts of 4 or 16 raw bytes become address
 * records and back, and the program's texts are emptied or filled around each layer call. Slots
 * and results pass through from the layer. An unknown family or a bad address length reports
 * engine error 4, and the call goes on with IPv4, the no-address record or a zero address.
 */
#include "network/sockets/socket_commands.h"

#include <algorithm>
#include <cstring>

#include "network/sockets/socket_layer.h"
#include "runtime/errors.h"

namespace {

// Bounds the search for the list's end, so it stops after this many bytes if no NUL comes first.
constexpr uint32_t kLocalListMost = 4096;

}  // namespace

int32_t NetStartSockets() { return SockStartup() ? 1 : 0; }

void NetStopSockets() { SockShutdown(); }

void NetSetAddressFamily(int32_t version) {
  if (version != 4 && version != 6) {
    ErrorReport(kNetErrorAddressFamily);
    // Falls back to 4 after the report, so the layer only receives 4 or 6 from here.
    version = 4;
  }
  SockSelectFamily(version);
}

int32_t NetListenTcp(uint16_t port) { return SockListenTcp(port); }

int32_t NetConnectTcp(const DynString& host, uint16_t port, int32_t timeoutMs) {
  const SocketAddress address = SockResolveHost(host.c_str(), port);
  if (SockIsNoAddress(address)) return -1;
  return SockConnectTcp(address, timeoutMs);
}

int32_t NetAcceptTcp(int32_t listenSlot, DynString& address) {
  // Emptied first, so a failed accept leaves no earlier address in it.
  address = "";
  SocketAddress peer = SockNoAddress;
  const int32_t slot = SockAcceptTcp(listenSlot, &peer);
  if (slot >= 0) address = NetAddressToBytes(peer);
  return slot;
}

int32_t NetOpenUdp(uint16_t port) { return SockOpenUdp(port); }

int32_t NetSend(int32_t slot, const DynString& data, const DynString& address, uint16_t port) {
  const SocketAddress to = NetAddressFromBytes(address, port);
  // Checked before the narrowing cast, which would turn a length above INT32_MAX negative; such
  // data is refused with a layer error and nothing is sent.
  if (data.length > static_cast<uint32_t>(INT32_MAX)) {
    SockSetLastError(kNetErrorInvalid);
    return -1;
  }
  return SockSend(slot, data.data, static_cast<int32_t>(data.length), &to);
}

int32_t NetReceive(int32_t slot, DynString& text, int32_t maximum) {
  text = "";
  // The text is made to hold maximum + 1 bytes: a size from the program is
  // bounded before anything is allocated for it.
  if (maximum < 1 || maximum > kNetReceiveMost) {
    SockSetLastError(kNetErrorInvalid);
    return -1;
  }
  StrReserve(text, static_cast<uint64_t>(maximum), false);
  const int32_t result = SockReceive(slot, text.data, maximum, 0);
  // Any other result (0 closed, -2 nothing yet, -1) leaves an empty text. A read of 5 bytes sets
  // length 5 and puts the NUL at data[5].
  if (result > 0) {
    text.length = static_cast<uint32_t>(result);
    text.data[result] = 0;
  } else {
    text.length = 0;
    text.data[0] = 0;
  }
  return result;
}

DynString NetResolveHost(const DynString& host) {
  const SocketAddress found = SockResolveHost(host.c_str(), 0);
  if (SockIsNoAddress(found)) return StrFromBytes("\0\0\0\0", 4);
  return NetAddressToBytes(found);
}

DynString NetAddressBytesToText(const DynString& address) {
  // Checked here, so a bad length gives the fixed text without a record being built.
  if (address.length != 4 && address.length != 16) {
    ErrorReport(kNetErrorAddressFamily);
    return DynString("0.0.0.0");
  }
  return DynString(SockAddressToText(NetAddressFromBytes(address, 0)));
}

DynString NetGetPeerAddress(int32_t slot) {
  const SocketAddress peer = SockGetPeerAddress(slot);
  if (SockIsNoAddress(peer)) return StrFromBytes("\0\0\0\0", 4);
  return NetAddressToBytes(peer);
}

// A free slot's no-address record has port 0, so this gives 0.
int32_t NetGetPeerPort(int32_t slot) { return SockAddressPort(SockGetPeerAddress(slot)); }

int32_t NetClose(int32_t slot) { return SockClose(slot) == 0 ? 1 : 0; }

int32_t NetSetBlocking(int32_t slot, int32_t flag) { return SockSetBlocking(slot, flag != 0 ? 1 : 0); }

SocketAddress NetAddressFromBytes(const DynString& address, uint16_t port) {
  SocketAddress out;
  if (address.length == 4) return SockMakeAddress(out, kSockFamilyIpv4, reinterpret_cast<const uint8_t*>(address.data), port);
  if (address.length == 16) return SockMakeAddress(out, kSockFamilyIpv6, reinterpret_cast<const uint8_t*>(address.data), port);
  ErrorReport(kNetErrorAddressFamily);
  return SockNoAddress;
}

DynString NetAddressToBytes(const SocketAddress& address) {
  // IPv4, and any family other than 23, gives the 4 bytes of address[0].
  return StrFromBytes(reinterpret_cast<const char*>(address.address), address.family == kSockFamilyIpv6 ? 16 : 4);
}

DynString NetGetLocalAddresses() {
  // A start-up of its own, so the machine's addresses can be looked up even when the program has
  // not started sockets.
  SockStartup();
  int32_t count = 0;
  const char* list = SockListLocalAddresses(&count, "|");
  DynString text;
  if (list && count != 0) {
    uint32_t n = static_cast<uint32_t>(strnlen(list, kLocalListMost));
    if (n > 0 && list[n - 1] == '|') --n;
    text = StrFromBytes(list, n);
  }
  // The reference taken above is given back whether or not a list came.
  SockShutdown();
  return text;
}

DynString NetGetLastErrorText() { return DynString(SockLastErrorText()); }
