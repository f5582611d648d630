// Sockets over BSD sockets, in the shapes the engine's socket layer needs:
// descriptors as plain integers, addresses in a small record of our own with
// the engine's family numbers (2 IPv4, 23 IPv6, translated at each system
// call), and after every call a socket-layer error code in place of errno
// (10035 would block, 10036 in progress, 10054 reset, and the rest of the
// usual socket codes). Every socket is made non-blocking and close-on-exec;
// every send passes MSG_NOSIGNAL; waiting uses poll, so descriptors above
// 1023 work. A wake-up (an eventfd) lets another thread end a wait early.
#pragma once
#include <cstdint>

constexpr int32_t kNetFamilyIpv4 = 2;
constexpr int32_t kNetFamilyIpv6 = 23;

// The error codes the socket layer interprets or gives itself.
constexpr int32_t kNetErrorInvalid = 10022;         // an argument out of range
constexpr int32_t kNetErrorWouldBlock = 10035;      // nothing can move without waiting
constexpr int32_t kNetErrorInProgress = 10036;      // a connection attempt under way
constexpr int32_t kNetErrorNotSocket = 10038;       // no socket behind the number
constexpr int32_t kNetErrorMessageSize = 10040;     // a datagram larger than the buffer
constexpr int32_t kNetErrorFamily = 10047;          // an address family the system lacks
constexpr int32_t kNetErrorReset = 10054;           // the peer reset the connection
constexpr int32_t kNetErrorNoMemory = 10055;        // no memory or buffer space could be had
constexpr int32_t kNetErrorTimedOut = 10060;        // the peer stopped moving data
constexpr int32_t kNetErrorRefused = 10061;         // nobody listens there
constexpr int32_t kNetErrorNotStarted = 10093;      // the socket layer is not started
constexpr int32_t kNetErrorHostNotFound = 11001;    // a name that does not resolve

// A socket address: family kNetFamilyIpv6 with 16 address bytes, any other
// family an IPv4 address in bytes[0..3]; both in network order, as the port.
struct PlatNetAddress {
  int32_t family = 0;
  uint8_t bytes[16] = {};
  uint16_t port = 0;
};

// One socket of a wait over many: what to wait for, and (filled in by the
// wait) whether it is ready.
struct PlatNetWaitItem {
  int32_t socket = -1;
  bool forWriting = false;  // writable counts as well as readable
  bool ready = false;       // readable, writable when asked, closed or failed
};

struct PlatNetBackend {
  // Makes sure `sockets` more descriptors can be open at once (raises the
  // process's soft descriptor limit toward its hard limit when it is lower).
  void (*reserveDescriptors)(int32_t sockets);

  // A new TCP or UDP socket of the family, non-blocking; -1 on failure.
  int32_t (*open)(int32_t family, bool udp);
  // Socket options; their results are not reported. Broadcast is tried as an
  // int and, when that is refused, as a single byte.
  void (*setReuseAddress)(int32_t socket);
  void (*setBroadcast)(int32_t socket);
  // 0 or -1.
  int32_t (*bind)(int32_t socket, const PlatNetAddress& address);
  int32_t (*listen)(int32_t socket, int32_t backlog);
  // The address the socket is bound to (the port the system chose included).
  int32_t (*localAddress)(int32_t socket, PlatNetAddress* address);
  // One pending connection as a new non-blocking socket, its peer in *peer;
  // -1 (error 10035 when none is pending).
  int32_t (*accept)(int32_t socket, PlatNetAddress* peer);
  // Starts a connection: 0 connected at once, else -1 with the error (10035
  // or 10036 while it is under way).
  int32_t (*connect)(int32_t socket, const PlatNetAddress& address);
  // Waits up to timeoutMs for a started connection: 1 connected, 0 the time
  // ran out, -1 refused or failed (the connection's own error is reported).
  int32_t (*connectWait)(int32_t socket, int32_t timeoutMs);
  // Lingering off, both directions shut down, then closed: 0 or -1.
  int32_t (*close)(int32_t socket);

  // One send of up to length bytes, to `to` when given (datagrams); the
  // count sent or -1.
  int32_t (*send)(int32_t socket, const uint8_t* bytes, int32_t length, const PlatNetAddress* to);
  // One read of up to length bytes; 0 when the peer closed; -1 on error.
  // With `from` the socket is a datagram socket: *from receives the sender,
  // and a datagram longer than length is dropped whole with -1 and error 10040.
  int32_t (*receive)(int32_t socket, uint8_t* buffer, int32_t length, PlatNetAddress* from);
  // Waits up to timeoutMs (0: a look only) until the socket can be read (or
  // written): 1 ready (an error or a closed connection counts as readable),
  // 0 not, -1 on failure.
  int32_t (*wait)(int32_t socket, bool forWriting, int32_t timeoutMs);
  // 0 or the error code of the switch.
  int32_t (*setBlocking)(int32_t socket, bool blocking);

  // Waits up to timeoutMs (0: a look only) until one of the count sockets is
  // ready or the wake-up (when not -1) is signalled, marking each item. A
  // signal that ended the wait is used up by it. The number of ready items
  // plus 1 when the wake-up was signalled; 0 when the time ran out; -1 on
  // failure. A number that is no open descriptor counts as ready.
  int32_t (*waitMany)(PlatNetWaitItem* items, int32_t count, int32_t wake, int32_t timeoutMs);
  // A wake-up for waitMany that any thread may signal: its descriptor, or -1.
  int32_t (*wakeOpen)();
  // Signals it: the wait under way, or the next one, ends at once.
  void (*wakeSignal)(int32_t wake);
  void (*wakeClose)(int32_t wake);

  // The machine's name, NUL-terminated in buffer; 0 or -1.
  int32_t (*hostName)(char* buffer, int32_t size);
  // Resolves a name (or an address text) to at most max addresses of the
  // family, in the resolver's order: the count, or -1 (error 11001 and its
  // kin). Family kNetFamilyIpv6 asks for IPv6 addresses and takes IPv4 ones
  // as mapped IPv6 addresses when there are none.
  int32_t (*lookup)(const char* name, int32_t family, PlatNetAddress* out, int32_t max);

  // The error code of this thread's last call above; 0 after a success.
  int32_t (*lastError)();
  // The system's text for an error code, NUL-terminated in buffer; false
  // when the code has none.
  bool (*errorText)(int32_t code, char* buffer, int32_t size);
};

// The backend in use: BSD sockets unless another is switched in.
const PlatNetBackend& PlatNet();
// Null brings the real one back.
void PlatNetSetBackend(const PlatNetBackend* backend);

// The BSD sockets backend itself.
const PlatNetBackend& PlatNetPosix();
