// Name look-ups with getaddrinfo. Asked for IPv6, the resolver gives IPv6
// addresses, and IPv4 ones as mapped IPv6 addresses when a name has no IPv6
// address, so a record of the selected family always holds real bytes.
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/net/net_internal.h"

int32_t NetPosixHostName(char* buffer, int32_t size) {
  if (!buffer || size < 1) {
    NetPosixSetError(kNetErrorInvalid);
    return -1;
  }
  if (gethostname(buffer, static_cast<size_t>(size)) != 0) {
    NetPosixSetErrno(errno);
    return -1;
  }
  buffer[size - 1] = 0;
  NetPosixSetError(0);
  return 0;
}

int32_t NetPosixLookup(const char* name, int32_t family, PlatNetAddress* out, int32_t max) {
  if (!name || !out || max < 1) {
    NetPosixSetError(kNetErrorInvalid);
    return -1;
  }
  addrinfo hints{};
  hints.ai_family = family == kNetFamilyIpv6 ? AF_INET6 : AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
  if (family == kNetFamilyIpv6) hints.ai_flags = AI_V4MAPPED;
  addrinfo* found = nullptr;
  const int result = getaddrinfo(name, nullptr, &hints, &found);
  if (result != 0) {
    NetPosixSetResolverError(result, errno);
    return -1;
  }
  int32_t count = 0;
  for (const addrinfo* a = found; a && count < max; a = a->ai_next) {
    PlatNetAddress& entry = out[count];
    entry = PlatNetAddress{};
    if (a->ai_family == AF_INET6 && a->ai_addrlen >= sizeof(sockaddr_in6)) {
      entry.family = kNetFamilyIpv6;
      std::memcpy(entry.bytes, &reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr, 16);
    } else if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
      entry.family = kNetFamilyIpv4;
      std::memcpy(entry.bytes, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, 4);
    } else {
      continue;
    }
    ++count;
  }
  freeaddrinfo(found);
  NetPosixSetError(count > 0 ? 0 : 11004);
  return count;
}
