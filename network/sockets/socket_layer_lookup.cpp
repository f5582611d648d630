// The machine's own addresses and name resolution with its fallbacks for the
// local host.
#include <cstdio>
#include <cstring>

#include "network/sockets/socket_layer.h"
#include "network/sockets/socket_layer_slots.h"

namespace {

// Size of the thread-local buffer the address list is written into, its terminating zero included.
constexpr int32_t kListSize = 2048;
// At most this many answers of the look-up are read; any further addresses of the machine are not
// listed.
constexpr int32_t kMostLocalAddresses = 64;

// The spellings of the loopback address that are moved to the end of the list.
bool IsLoopbackText(const char* text) {
  return std::strcmp(text, "127.0.0.1") == 0 || std::strcmp(text, "0:0:0:0:0:0:0:1") == 0 ||
         std::strcmp(text, "::1") == 0;
}

// Takes only the look-up's first answer, in the selected family, with port attached; SockNoAddress
// when there is none. The last error is taken from the backend whether or not the look-up
// succeeded.
SocketAddress Resolve(const char* name, uint16_t port) {
  const int32_t family = SockAddressFamily();
  PlatNetAddress found;
  const int32_t count = PlatNet().lookup(name, family, &found, 1);
  SockRefreshError();
  if (count < 1) return SockNoAddress;
  // The look-up answers in the selected family (IPv4 as mapped IPv6 when
  // IPv6 is selected), so the bytes copied are always the entry's own.
  SocketAddress out;
  return SockMakeAddress(out, family, found.bytes, port);
}

}  // namespace

// Joins the machine's IPv4 addresses, each followed by separator (so the list ends with one), into
// a buffer that belongs to the calling thread and is overwritten by its next call. A loopback
// answer is dropped from its place and written last, in the selected family's spelling. Gives
// nullptr, with the last error set, when the host name or its look-up fails; a null count is
// allowed.
const char* SockListLocalAddresses(int32_t* count, const char* separator) {
  thread_local char list[kListSize];
  int32_t none = 0;
  if (!count) count = &none;
  if (!separator) separator = "";
  *count = 0;
  list[0] = 0;
  char name[128];
  if (PlatNet().hostName(name, static_cast<int32_t>(sizeof name)) != 0) {
    SockRefreshError();
    return nullptr;
  }
  PlatNetAddress found[kMostLocalAddresses];
  const int32_t n = PlatNet().lookup(name, kSockFamilyIpv4, found, kMostLocalAddresses);
  SockRefreshError();
  if (n < 1) return nullptr;

  // Room is kept for the loopback entry, which comes last.
  const char* loopback = SockAddressFamily() == kSockFamilyIpv6 ? "::1" : "127.0.0.1";
  const size_t separatorLength = std::strlen(separator);
  const size_t limit = kListSize - 1 - std::strlen(loopback) - separatorLength;
  size_t length = 0;
  bool loopbackSeen = false;
  for (int32_t i = 0; i < n; ++i) {
    char text[kSockAddressTextSize];
    SockFormatAddress(kSockFamilyIpv4, found[i].bytes, text);
    const size_t entry = std::strlen(text) + separatorLength;
    // The first entry that does not fit ends the list; count covers only the entries written.
    if (length + entry > limit) break;
    if (IsLoopbackText(text)) {
      loopbackSeen = true;
      continue;
    }
    std::snprintf(list + length, kListSize - length, "%s%s", text, separator);
    length += entry;
    ++*count;
  }
  if (loopbackSeen) {
    std::snprintf(list + length, kListSize - length, "%s%s", loopback, separator);
    ++*count;
  }
  return list;
}

SocketAddress SockResolveHost(const char* name, uint16_t port) {
  // An empty or null name stands for this machine: its first listed address, then the loopback
  // address, then two host names, each tried only when the one before found nothing.
  if (name && name[0]) return Resolve(name, port);
  int32_t count = 0;
  const char* list = SockListLocalAddresses(&count, "\n");
  if (count != 0 && list) {
    char first[1024];
    std::snprintf(first, sizeof first, "%s", list);
    // Cut at the first separator, so only the first entry is resolved.
    first[std::strcspn(first, "\n")] = 0;
    return Resolve(first, port);
  }
  SocketAddress found = Resolve(SockAddressFamily() == kSockFamilyIpv6 ? "::1" : "127.0.0.1", port);
  if (SockIsNoAddress(found)) found = Resolve("localhost.local", port);
  if (SockIsNoAddress(found)) found = Resolve("localhost", port);
  return found;
}
