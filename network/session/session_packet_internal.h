// The session's packets on the wire: a 7-byte little-endian header (u8 kind,
// u16 payload length, u16 to, u16 from) and at most 1024 payload bytes; the
// join announcement that a kind-1 packet carries.
#pragma once
#include <cstdint>

constexpr int32_t kNetHeaderSize = 7;
constexpr int32_t kNetMaxPayload = 1024;
constexpr int32_t kNetAnnouncementSize = 136;
constexpr int32_t kNetNameSize = 128;  // NUL-terminated, at most 127 characters

// Packet kinds. Requests go to 0 from the asker's query id; the host answers
// with the same kind to the asker, from 0.
constexpr uint8_t kNetJoin = 1;
constexpr uint8_t kNetJoinAnswer = 2;
constexpr uint8_t kNetText = 3;
constexpr uint8_t kNetLeave = 4;
constexpr uint8_t kNetCountPlayers = 101;  // 'e'
constexpr uint8_t kNetPlayerIdAt = 102;    // 'f'
constexpr uint8_t kNetPlayerName = 103;    // 'g'
constexpr uint8_t kNetHello = 104;         // 'h'

// Addresses in "to" and "from".
constexpr uint16_t kNetToHost = 0;
constexpr uint16_t kNetToAll = 65535;

// Player ids: handed out from 101 up to 0xFEFF; above lie the states of a
// local record still waiting for its id.
constexpr uint16_t kNetFirstPlayerId = 101;
constexpr uint16_t kNetLastPlayerId = 0xFEFF;
constexpr uint16_t kNetIdBuilding = 0xFF00;
constexpr uint16_t kNetIdToAnnounce = 0xFFFE;
constexpr uint16_t kNetIdAnnounced = 0xFFFC;

constexpr bool NetIsPlayerId(uint32_t id) { return id >= 1 && id <= kNetLastPlayerId; }

struct NetPacket {
  uint8_t kind = 0;
  uint16_t length = 0;
  uint16_t to = 0;
  uint16_t from = 0;
  // The payload with room for a zero byte after it, so it reads as text.
  uint8_t payload[kNetMaxPayload + 1] = {};
  // Not on the wire: the socket slot the packet came on (-1 for none).
  int32_t cameOn = -1;
};

// A packet with the payload copied in; a length above 1024 is cut to 1024.
NetPacket NetMakePacket(uint8_t kind, uint16_t to, uint16_t from, const void* payload = nullptr,
                        int32_t length = 0);
// A packet whose payload is one u16.
NetPacket NetMakeWordPacket(uint8_t kind, uint16_t to, uint16_t from, uint16_t word);
// The u16 at the start of the payload (0 when the payload is shorter).
uint16_t NetPacketWord(const NetPacket& packet);

// The 7 + length bytes of a packet; the count written.
int32_t NetPacketEncode(const NetPacket& packet, uint8_t out[kNetHeaderSize + kNetMaxPayload]);
// The header fields from its 7 bytes (the length as given, not checked).
void NetHeaderDecode(const uint8_t header[kNetHeaderSize], NetPacket* packet);
// The payload length a header gives (not checked).
uint16_t NetHeaderLength(const uint8_t header[kNetHeaderSize]);
// Rewrites the "to" of an encoded header.
void NetHeaderSetTo(uint8_t header[kNetHeaderSize], uint16_t to);

// Sends the packet's bytes on the slot in one piece: 1 when bytes went out,
// else 0. A peer that takes nothing for the send limit fails the send.
int32_t NetSendPacket(int32_t slot, const NetPacket& packet);
// How long a session send waits for a peer that takes no bytes.
constexpr int32_t kNetSendStallMs = 5000;

// The announcement of a join: slot (-1), id (0xFFFE), isQuery, createdOnHost
// (0) and the 128 name bytes, zero-padded, the last always 0.
struct NetJoinAnnouncement {
  int32_t slot = -1;
  uint16_t id = kNetIdToAnnounce;
  uint8_t isQuery = 0;
  uint8_t createdOnHost = 0;
  char name[kNetNameSize] = {};
};
void NetAnnouncementEncode(const NetJoinAnnouncement& announcement, uint8_t out[kNetAnnouncementSize]);
NetJoinAnnouncement NetAnnouncementDecode(const uint8_t in[kNetAnnouncementSize]);

// Copies at most 127 bytes of a name, stopping at a zero byte; always terminated.
void NetCopyName(char (&to)[kNetNameSize], const char* from, uint32_t length);
