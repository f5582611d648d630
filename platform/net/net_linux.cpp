// The socket calls of the BSD sockets backend. Addresses cross as the
// engine's records; the sockaddr structures are built zero-filled at each call.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/net/net.h"
#include "platform/net/net_internal.h"

namespace {

// The system's form of an address, and its length for bind and connect.
struct SystemAddress {
  // Large enough for either family. Zero-filled, so the IPv6 flow info and scope id stay 0.
  sockaddr_storage storage{};
  socklen_t length = 0;
};

// Any family other than IPv6 becomes AF_INET, matching how PlatNetAddress reads its bytes.
int SystemFamily(int32_t family) { return family == kNetFamilyIpv6 ? AF_INET6 : AF_INET; }

SystemAddress ToSystem(const PlatNetAddress& address) {
  SystemAddress out;
  if (address.family == kNetFamilyIpv6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&out.storage);
    in6->sin6_family = AF_INET6;
    // Both records hold the port in network order, so it is copied without conversion.
    in6->sin6_port = address.port;
    std::memcpy(&in6->sin6_addr, address.bytes, 16);
    out.length = sizeof(sockaddr_in6);
  } else {
    auto* in4 = reinterpret_cast<sockaddr_in*>(&out.storage);
    in4->sin_family = AF_INET;
    in4->sin_port = address.port;
    std::memcpy(&in4->sin_addr, address.bytes, 4);
    out.length = sizeof(sockaddr_in);
  }
  return out;
}

PlatNetAddress FromSystem(const sockaddr_storage& storage) {
  PlatNetAddress out;
  // Any family other than AF_INET6 is read as sockaddr_in.
  if (storage.ss_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&storage);
    out.family = kNetFamilyIpv6;
    out.port = in6->sin6_port;
    std::memcpy(out.bytes, &in6->sin6_addr, 16);
  } else {
    const auto* in4 = reinterpret_cast<const sockaddr_in*>(&storage);
    out.family = kNetFamilyIpv4;
    out.port = in4->sin_port;
    std::memcpy(out.bytes, &in4->sin_addr, 4);
  }
  return out;
}

// The result of a call that sets errno on failure, with the last error kept.
int32_t Checked(long result) {
  // Takes long so it can hold the ssize_t results of send and recv as well as the int results of
  // the other calls.
  if (result < 0) {
    NetPosixSetErrno(errno);
    return -1;
  }
  // Each success clears the last error, so an earlier call's code never outlives this one.
  NetPosixSetError(0);
  return static_cast<int32_t>(result);
}

// poll for one event: 1, 0 or -1.
int PollFor(int socket, short events, int32_t timeoutMs, short* revents) {
  pollfd p{socket, events, 0};
  const int n = NetPosixPoll(&p, 1, timeoutMs);
  // revents is written only when poll succeeded. After -1 the caller's zero stays.
  if (n >= 0) *revents = p.revents;
  return n;
}

void ReserveDescriptors(int32_t sockets) {
  rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  // The program's own files and libraries keep their share beside the sockets.
  const rlim_t want = static_cast<rlim_t>(sockets) + 1024;
  // An unlimited soft limit needs nothing, and a soft limit is only ever raised. Example: 4000
  // sockets give a want of 5024. With soft 1024 and hard 4096, the soft limit becomes 4096.
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < want) {
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max > want ? want : limit.rlim_max;
    // A failure here is not reported.
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

int32_t Open(int32_t family, bool udp) {
  // Checked before socket() because SystemFamily would turn an unknown family into AF_INET. Here
  // it gets 10047 instead.
  if (family != kNetFamilyIpv4 && family != kNetFamilyIpv6) {
    NetPosixSetError(kNetErrorFamily);
    return -1;
  }
  // The flags are set at creation, so the descriptor is never blocking or inherited across exec,
  // even briefly.
  const int type = (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC;
  return Checked(socket(SystemFamily(family), type, udp ? IPPROTO_UDP : IPPROTO_TCP));
}

void SetReuseAddress(int32_t socket) {
  const int on = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

void SetBroadcast(int32_t socket) {
  const int on = 1;
  // The single-byte retry runs only when the int form fails. Neither result reaches the caller.
  if (setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
    const char one = 1;
    setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &one, 1);
  }
}

int32_t Bind(int32_t socket, const PlatNetAddress& address) {
  const SystemAddress a = ToSystem(address);
  return Checked(bind(socket, reinterpret_cast<const sockaddr*>(&a.storage), a.length));
}

int32_t Listen(int32_t socket, int32_t backlog) { return Checked(listen(socket, backlog)); }

int32_t LocalAddress(int32_t socket, PlatNetAddress* address) {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  const int32_t result = Checked(getsockname(socket, reinterpret_cast<sockaddr*>(&storage), &length));
  if (result == 0) *address = FromSystem(storage);
  return result;
}

int32_t Accept(int32_t socket, PlatNetAddress* peer) {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  // accept4 gives the new socket both flags at once. With nothing pending it fails with EAGAIN,
  // which becomes 10035.
  const int32_t accepted =
      Checked(accept4(socket, reinterpret_cast<sockaddr*>(&storage), &length, SOCK_NONBLOCK | SOCK_CLOEXEC));
  // peer is optional. It is filled only for an accepted socket.
  if (accepted >= 0 && peer) *peer = FromSystem(storage);
  return accepted;
}

int32_t Connect(int32_t socket, const PlatNetAddress& address) {
  const SystemAddress a = ToSystem(address);
  int result;
  // A non-blocking socket usually fails here with EINPROGRESS (10036). ConnectWait then learns the
  // outcome.
  do {
    result = connect(socket, reinterpret_cast<const sockaddr*>(&a.storage), a.length);
  } while (result < 0 && errno == EINTR);
  return Checked(result);
}

int32_t ConnectWait(int32_t socket, int32_t timeoutMs) {
  short revents = 0;
  const int n = PollFor(socket, POLLOUT, timeoutMs, &revents);
  if (n < 0) {
    NetPosixSetErrno(errno);
    return -1;
  }
  // A timeout is not an error. The last error is cleared and the attempt stays under way.
  if (n == 0) {
    NetPosixSetError(0);
    return 0;
  }
  // Writable (or failed): the connection's own result tells which.
  int error = 0;
  socklen_t length = sizeof error;
  // SO_ERROR holds the connection's own failure: ECONNREFUSED, for example, becomes 10061. If
  // getsockopt fails, its own errno is used instead.
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  // POLLNVAL with no error from SO_ERROR still means no open descriptor, so EBADF (10009) is
  // reported.
  if (error == 0 && (revents & POLLNVAL)) error = EBADF;
  if (error != 0) {
    NetPosixSetErrno(error);
    return -1;
  }
  NetPosixSetError(0);
  return 1;
}

int32_t Close(int32_t socket) {
  const linger off{0, 0};
  // The results of setsockopt and shutdown are ignored. Only close decides the return value.
  setsockopt(socket, SOL_SOCKET, SO_LINGER, &off, sizeof off);
  shutdown(socket, SHUT_RDWR);
  return Checked(close(socket));
}

int32_t Send(int32_t socket, const uint8_t* bytes, int32_t length, const PlatNetAddress* to) {
  long sent;
  if (to) {
    const SystemAddress a = ToSystem(*to);
    do {
      // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE, which becomes 10054, instead
      // of raising SIGPIPE.
      sent = sendto(socket, bytes, static_cast<size_t>(length), MSG_NOSIGNAL,
                    reinterpret_cast<const sockaddr*>(&a.storage), a.length);
    } while (sent < 0 && errno == EINTR);
  } else {
    do {
      sent = send(socket, bytes, static_cast<size_t>(length), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
  }
  return Checked(sent);
}

int32_t Receive(int32_t socket, uint8_t* buffer, int32_t length, PlatNetAddress* from) {
  long got;
  if (!from) {
    do {
      // A stream read returns 0 when the peer has closed, and Checked passes that on as 0.
      got = recv(socket, buffer, static_cast<size_t>(length), 0);
    } while (got < 0 && errno == EINTR);
    return Checked(got);
  }
  sockaddr_storage storage{};
  socklen_t size;
  do {
    // Reset on each try, because recvfrom rewrites the size.
    size = sizeof storage;
    // MSG_TRUNC reports the datagram's whole length, so a cut one is seen.
    got = recvfrom(socket, buffer, static_cast<size_t>(length), MSG_TRUNC, reinterpret_cast<sockaddr*>(&storage),
                   &size);
  } while (got < 0 && errno == EINTR);
  // The sender is filled in before the size test, so even a cut datagram reports who sent it.
  if (got >= 0) *from = FromSystem(storage);
  // Example: a 1500-byte datagram read with length 512 gives got 1500. The buffer holds the first
  // 512 bytes, but the call returns -1 with 10040.
  if (got > length) {
    NetPosixSetError(kNetErrorMessageSize);
    return -1;
  }
  return Checked(got);
}

int32_t Wait(int32_t socket, bool forWriting, int32_t timeoutMs) {
  short revents = 0;
  const int n = PollFor(socket, forWriting ? POLLOUT : POLLIN, timeoutMs, &revents);
  // POLLNVAL means the number is no open descriptor, so it is reported as EBADF. POLLERR and
  // POLLHUP still count as ready.
  if (n < 0 || (n > 0 && (revents & POLLNVAL))) {
    NetPosixSetErrno(n < 0 ? errno : EBADF);
    return -1;
  }
  NetPosixSetError(0);
  return n > 0 ? 1 : 0;
}

int32_t SetBlocking(int32_t socket, bool blocking) {
  const int flags = fcntl(socket, F_GETFL);
  const int wanted = blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK;
  // When F_GETFL fails, the F_SETFL call is skipped and that failure's errno is stored.
  if (flags < 0 || fcntl(socket, F_SETFL, wanted) != 0) {
    NetPosixSetErrno(errno);
  } else {
    NetPosixSetError(0);
  }
  // Returns the code just stored: 0, or the mapped code of the fcntl call that failed.
  return NetPosixLastError();
}

// The lookup, wait, wake-up and error entries come from the backend's other files through
// net_internal.h.
const PlatNetBackend kPosix = {
    .reserveDescriptors = ReserveDescriptors,
    .open = Open,
    .setReuseAddress = SetReuseAddress,
    .setBroadcast = SetBroadcast,
    .bind = Bind,
    .listen = Listen,
    .localAddress = LocalAddress,
    .accept = Accept,
    .connect = Connect,
    .connectWait = ConnectWait,
    .close = Close,
    .send = Send,
    .receive = Receive,
    .wait = Wait,
    .setBlocking = SetBlocking,
    .waitMany = NetPosixWaitMany,
    .wakeOpen = NetPosixWakeOpen,
    .wakeSignal = NetPosixWakeSignal,
    .wakeClose = NetPosixWakeClose,
    .hostName = NetPosixHostName,
    .lookup = NetPosixLookup,
    .lastError = NetPosixLastError,
    .errorText = NetPosixErrorText,
};

}  // namespace

// The table has static storage, so the returned reference stays valid for the whole program.
const PlatNetBackend& PlatNetPosix() { return kPosix; }
