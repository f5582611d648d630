// The text forms of addresses: dotted IPv4 and the compressed IPv6 form.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "network/sockets/socket_address.h"

namespace {

// Appends to a text of kSockAddressTextSize bytes.
struct TextOut {
  char* text;
  size_t at = 0;
  void Put(const char* part) { Advance(std::snprintf(text + at, kSockAddressTextSize - at, "%s", part)); }
  void Hex(unsigned field) { Advance(std::snprintf(text + at, kSockAddressTextSize - at, "%x", field)); }
  void Dotted(const uint8_t* b) {
    Advance(std::snprintf(text + at, kSockAddressTextSize - at, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]));
  }
  bool EndsInColon() const { return at > 0 && text[at - 1] == ':'; }
  void Advance(int n) {
    if (n > 0) at = std::min(at + static_cast<size_t>(n), kSockAddressTextSize - 1);
  }
};

}  // namespace

char* SockFormatIpv6(const uint8_t bytes[16], char* text) {
  unsigned fields[8];
  for (int i = 0; i < 8; ++i) fields[i] = static_cast<unsigned>(bytes[2 * i] << 8 | bytes[2 * i + 1]);

  // The longest run of zero fields, the earliest on equal lengths; a single
  // zero field is not a run.
  int runStart = -1;
  int runLength = 1;
  for (int i = 0; i < 8;) {
    int j = i;
    while (j < 8 && fields[j] == 0) ++j;
    if (j - i > runLength) {
      runStart = i;
      runLength = j - i;
    }
    i = j > i ? j : i + 1;
  }

  // The IPv4-compatible (::a.b.c.d) and mapped (::ffff:a.b.c.d) forms end
  // in the dotted text of the last four bytes.
  const bool dotted = runStart == 0 && (runLength == 6 || (runLength == 5 && fields[5] == 0xFFFF));
  const int hexFields = dotted ? 6 : 8;
  TextOut out{text};
  text[0] = 0;
  for (int i = 0; i < hexFields;) {
    if (i == runStart) {
      out.Put("::");
      i += runLength;
      continue;
    }
    if (out.at > 0 && !out.EndsInColon()) out.Put(":");
    out.Hex(fields[i]);
    ++i;
  }
  if (dotted) {
    if (!out.EndsInColon()) out.Put(":");
    out.Dotted(bytes + 12);
  }
  return text;
}

char* SockFormatAddress(int32_t family, const uint8_t* bytes, char* text) {
  if (family == kSockFamilyIpv6) return SockFormatIpv6(bytes, text);
  TextOut out{text};
  out.Dotted(bytes);
  return text;
}

const char* SockAddressToText(const SocketAddress& address) {
  thread_local char text[kSockAddressTextSize];
  uint8_t bytes[16];
  std::memcpy(bytes, address.address, sizeof bytes);
  return SockFormatAddress(address.family, bytes, text);
}
