// Reads session packets from one connection without ever waiting: the bytes
// of a packet that has begun to arrive are kept between passes until it is
// whole, so a peer that sends a packet in pieces (or stalls halfway) neither
// loses it nor holds anyone up. Whatever has arrived is taken in one read, so
// packets that come close together cost one system call, not two each.
#pragma once
#include <cstdint>

#include "network/session/session_packet_internal.h"

class PacketReader {
 public:
  enum Result { kPacket, kNothingYet, kClosed, kMalformed };

  // The next packet of the slot: kPacket with the packet whole (a zero byte
  // after its payload); kNothingYet when no whole packet is there yet;
  // kClosed when the peer closed or the connection failed; kMalformed for a
  // payload length above 1024 (the stream cannot be followed any further).
  Result Read(int32_t slot, NetPacket* packet);
  // Whether Read has an answer without reading the socket: a whole packet,
  // or a header that cannot be followed.
  bool HoldsWholePacket() const;

 private:
  // Room for several packets; what is read stays here until taken.
  static constexpr int32_t kSize = 16 * 1024;
  uint8_t bytes_[kSize] = {};
  int32_t start_ = 0;  // the first byte not yet taken
  int32_t end_ = 0;    // the end of what has been read
};
