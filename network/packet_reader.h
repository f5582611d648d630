// Reads session packets from one connection without ever waiting: the bytes
// of a packet that has begun to arrive are kept between passes until it is
// whole, so a peer that sends a packet in pieces (or stalls halfway) neither
// loses it nor holds anyone up.
#pragma once
#include <cstdint>

#include "network/session_packet.h"

class PacketReader {
 public:
  enum Result { kPacket, kNothingYet, kClosed, kMalformed };

  // Reads what has arrived on the slot: kPacket with the packet whole (a zero
  // byte after its payload); kNothingYet when no whole packet is there yet;
  // kClosed when the peer closed or the connection failed; kMalformed for a
  // payload length above 1024 (the stream cannot be followed any further).
  Result Read(int32_t slot, NetPacket* packet);
  void Reset() { got_ = 0; }

 private:
  uint8_t bytes_[kNetHeaderSize + kNetMaxPayload] = {};
  int32_t got_ = 0;
};
