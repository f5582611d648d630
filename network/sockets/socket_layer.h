// The engine's socket layer: a fixed table of 1024 socket slots whose indices
// are the socket handles of the network commands, the session and the HTTP
// client. TCP listening, accepting and connecting with a time-out, UDP with
// broadcast, whole-buffer sends and receives, the local host's addresses,
// name resolution and a last error with its text.
//
// Results: an operation that creates a socket gives its slot index or -1. A
// receive gives the byte count, -2 (nothing yet), 0 (closed or reset) or -1.
// After every call the last error holds the system's socket code (0 after a
// success), or the layer's own 8 (no free slot), 10036 (a connection attempt
// timed out), 10093 (the layer is not started) or 0 (accept asked of a UDP
// slot). Every socket is left non-blocking and is closed on exec.
//
// The main thread and the session worker call it, each on its own slots. The
// last error and the texts handed out belong to the calling thread.
#pragma once
#include <cstdint>

#include "network/sockets/socket_address.h"
#include "platform/net/net.h"

constexpr int32_t kSockSlotCount = 1024;
constexpr int32_t kSockErrorNoSlot = 8;
// A connection attempt that timed out reads as still in progress.
constexpr int32_t kSockErrorConnectTimedOut = kNetErrorInProgress;
// A connection time-out below 1 or above this many milliseconds means this many.
constexpr int32_t kSockConnectLimitMs = 30000;
// A send, or a wait-all receive that has begun, gives up with -1 and error
// 10060 when the peer moves no byte for this long.
constexpr int32_t kSockStallLimitMs = 30000;

// Start-up and release of the layer, counted: sockets can be made only while
// the count is above 0, and the release that brings it to 0 closes every slot
// still open, whoever opened it. Extra releases are harmless.
// 1 started (or already started), 0 failure.
int32_t SockStartup();
void SockShutdown();
// How many start-ups are not yet released.
int32_t SockStartupCount();

// The lowest free slot index; -1 and last error 8 when none is free.
int32_t SockFindFreeSlot();

// A TCP socket of the selected family listening on every address at port
// (host order; 0 lets the system choose, see SockGetPeerAddress); the slot or -1.
int32_t SockListenTcp(uint16_t port);
// One pending connection of a listening slot; its peer in *peer when given.
// -1 with error 10035 when none is pending.
int32_t SockAcceptTcp(int32_t listenSlot, SocketAddress* peer);
// Connects to the address, waiting up to timeoutMs (below 1 or above 30000:
// 30000); a refused connection fails at once, a silent peer with error 10036.
int32_t SockConnectTcp(const SocketAddress& address, int32_t timeoutMs);
// A UDP socket of the selected family with broadcast allowed, bound to port
// (host order) unless it is 0.
int32_t SockOpenUdp(uint16_t port);
// Frees the slot and closes its socket: 0, or -1 (also for a free slot).
int32_t SockClose(int32_t slot);

// Sends all length bytes, to `destination` on a UDP slot (required there);
// the length, 0 for a length below 1, or -1 (also when only a part went out).
int32_t SockSend(int32_t slot, const void* bytes, int32_t length, const SocketAddress* destination);
// SockSend giving up after stallMs without a byte moving (below 1: no wait).
int32_t SockSendWithin(int32_t slot, const void* bytes, int32_t length, const SocketAddress* destination,
                       int32_t stallMs);
// One attempt that never waits, on a TCP slot: the count of bytes the system
// took (0 when it takes none now), or -1.
int32_t SockSendSome(int32_t slot, const void* bytes, int32_t length);
// One read of up to length bytes, or (waitAll) until all length bytes have
// come. A length below 1 returns -1 at once without reading. On a UDP slot
// the sender becomes the slot's peer address; a datagram longer than the
// buffer is dropped and the read gives -1.
int32_t SockReceive(int32_t slot, void* buffer, int32_t length, uint8_t waitAll);
// 1 readable (data, or a closed or failed connection), -2 not, -1 error.
int32_t SockPollReadable(int32_t slot);
// SockPollReadable waiting up to timeoutMs (0: a look only) for the slot to
// become readable; -2 when the time ran out.
int32_t SockWaitReadable(int32_t slot, int32_t timeoutMs);
// Switches the slot's socket to blocking or not; the resulting error code.
int32_t SockSetBlocking(int32_t slot, uint8_t blocking);

// A slot's address: the peer of a connected socket, the bound address of a
// listening or UDP socket (with the port the system chose), the sender of
// the last datagram of a UDP socket; SockNoAddress for a free slot.
SocketAddress SockGetPeerAddress(int32_t slot);
// The address and port the system gave the slot's own end (of a connected
// socket too); SockNoAddress for a free slot or when the system cannot tell.
SocketAddress SockGetLocalAddress(int32_t slot);

// The family of new listening and UDP sockets and of resolved records: 23
// for version 6, else 2 (2 when the program starts). Returns it.
int32_t SockSelectFamily(int32_t version);
int32_t SockAddressFamily();

// The machine's addresses other than the loopback, each followed by the
// separator, with the loopback address of the selected family last when the
// look-up listed it; the count in *count. The text lives in a buffer of the
// calling thread (2048 bytes); null when the machine's name cannot be looked up.
const char* SockListLocalAddresses(int32_t* count, const char* separator);
// A record of the selected family for the name and port (host order), or a
// copy of SockNoAddress. No name or an empty one: the first local address,
// else the loopback address.
SocketAddress SockResolveHost(const char* name, uint16_t port);

int32_t SockGetLastError();
void SockSetLastError(int32_t code);
// "<code> <system text>" in a buffer of the calling thread; empty when the
// code has no text.
const char* SockLastErrorText();
