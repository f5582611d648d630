/*
 * Rebuilds one packet at a time from a stream that never waits: first the header, then exactly its
 * payload, with partial bytes kept in the reader between calls.
 */
#include "network/packet_reader.h"

#include <cstring>

#include "network/socket_layer.h"

PacketReader::Result PacketReader::Read(int32_t slot, NetPacket* packet) {
  for (;;) {
    int32_t want = kNetHeaderSize;
    if (got_ >= kNetHeaderSize) {
      NetHeaderDecode(bytes_, packet);
      if (packet->length > kNetMaxPayload) return kMalformed;
      want = kNetHeaderSize + packet->length;
      if (got_ == want) {
        std::memcpy(packet->payload, bytes_ + kNetHeaderSize, packet->length);
        packet->payload[packet->length] = 0;
        packet->cameOn = slot;
        got_ = 0;
        return kPacket;
      }
    }
    // Asks only for what the current packet still lacks, so no byte of the next packet is taken
    // here.
    const int32_t n = SockReceive(slot, bytes_ + got_, want - got_, 0);
    if (n == -2) return kNothingYet;
    if (n <= 0) return kClosed;
    got_ += n;
  }
}
