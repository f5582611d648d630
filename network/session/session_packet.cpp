/*
 * Turns session packets and join announcements into their little-endian wire bytes and back.
 * NetMakePacket and NetMakeWordPacket build packets, and NetPacketEncode writes the 7-byte header
 * plus payload that NetSendPacket sends. The header helpers read or patch fields of bytes already
 * encoded, at the same offsets the encoder writes them.
 */
#include "network/session/session_packet_internal.h"

#include <algorithm>
#include <cstring>

#include "network/sockets/socket_layer.h"

namespace {

// Low byte first: 0x1234 is stored as 0x34, then 0x12.
void PutWord(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t Word(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

}  // namespace

NetPacket NetMakePacket(uint8_t kind, uint16_t to, uint16_t from, const void* payload, int32_t length) {
  NetPacket packet;
  packet.kind = kind;
  packet.to = to;
  packet.from = from;
  // The copy stays within the payload array: a length of 2000 copies 1024 bytes, and a negative
  // one copies nothing.
  const int32_t n = std::clamp(length, 0, kNetMaxPayload);
  if (payload && n > 0) std::memcpy(packet.payload, payload, static_cast<size_t>(n));
  // Without a payload the length is 0, whatever length was passed.
  packet.length = static_cast<uint16_t>(payload ? n : 0);
  return packet;
}

NetPacket NetMakeWordPacket(uint8_t kind, uint16_t to, uint16_t from, uint16_t word) {
  uint8_t bytes[2];
  PutWord(bytes, word);
  return NetMakePacket(kind, to, from, bytes, 2);
}

uint16_t NetPacketWord(const NetPacket& packet) { return packet.length >= 2 ? Word(packet.payload) : 0; }

int32_t NetPacketEncode(const NetPacket& packet, uint8_t out[kNetHeaderSize + kNetMaxPayload]) {
  // Capping again keeps the copy inside out even for a packet whose length field was set by hand.
  const uint16_t length = std::min<uint16_t>(packet.length, kNetMaxPayload);
  out[0] = packet.kind;
  PutWord(out + 1, length);
  PutWord(out + 3, packet.to);
  PutWord(out + 5, packet.from);
  std::memcpy(out + kNetHeaderSize, packet.payload, length);
  return kNetHeaderSize + length;
}

void NetHeaderSetTo(uint8_t header[kNetHeaderSize], uint16_t to) { PutWord(header + 3, to); }

uint16_t NetHeaderLength(const uint8_t header[kNetHeaderSize]) { return Word(header + 1); }

void NetHeaderDecode(const uint8_t header[kNetHeaderSize], NetPacket* packet) {
  packet->kind = header[0];
  packet->length = NetHeaderLength(header);
  packet->to = Word(header + 3);
  packet->from = Word(header + 5);
}

int32_t NetSendPacket(int32_t slot, const NetPacket& packet) {
  uint8_t bytes[kNetHeaderSize + kNetMaxPayload];
  const int32_t n = NetPacketEncode(packet, bytes);
  return SockSendWithin(slot, bytes, n, nullptr, kNetSendStallMs) > 0 ? 1 : 0;
}

void NetAnnouncementEncode(const NetJoinAnnouncement& a, uint8_t out[kNetAnnouncementSize]) {
  // Zeroing first leaves the padding and the last name byte 0, since only 127 name bytes are
  // copied.
  std::memset(out, 0, kNetAnnouncementSize);
  const uint32_t slot = static_cast<uint32_t>(a.slot);
  // The slot goes out as four little-endian bytes, so -1 becomes FF FF FF FF.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(slot >> (8 * i));
  PutWord(out + 4, a.id);
  out[6] = a.isQuery;
  out[7] = a.createdOnHost;
  std::memcpy(out + 8, a.name, kNetNameSize - 1);
}

NetJoinAnnouncement NetAnnouncementDecode(const uint8_t in[kNetAnnouncementSize]) {
  NetJoinAnnouncement a;
  a.slot = static_cast<int32_t>(static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                                static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24);
  a.id = Word(in + 4);
  a.isQuery = in[6];
  a.createdOnHost = in[7];
  NetCopyName(a.name, reinterpret_cast<const char*>(in + 8), kNetNameSize);
  return a;
}

void NetCopyName(char (&to)[kNetNameSize], const char* from, uint32_t length) {
  // A name of 200 bytes with no zero keeps its first 127; the memset then zeroes the rest,
  // terminator included.
  const uint32_t most = std::min<uint32_t>(length, kNetNameSize - 1);
  uint32_t n = 0;
  while (from && n < most && from[n] != 0) {
    to[n] = from[n];
    ++n;
  }
  std::memset(to + n, 0, kNetNameSize - n);
}
