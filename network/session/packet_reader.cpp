/*
 * Keeps a start and an end offset in one buffer, so several packets from one read are handed out
 * one per call before the next read.
 */
#include "network/session/packet_reader_internal.h"

#include <cstring>

#include "network/sockets/socket_layer.h"

PacketReader::Result PacketReader::Read(int32_t slot, NetPacket* packet) {
  for (bool readOnce = false;; readOnce = true) {
    if (HoldsWholePacket()) {
      NetHeaderDecode(bytes_ + start_, packet);
      if (packet->length > kNetMaxPayload) return kMalformed;
      std::memcpy(packet->payload, bytes_ + start_ + kNetHeaderSize, packet->length);
      packet->payload[packet->length] = 0;
      packet->cameOn = slot;
      start_ += kNetHeaderSize + packet->length;
      return kPacket;
    }
    // One read a call: a peer that keeps sending cannot keep the reader here.
    if (readOnce) return kNothingYet;
    const int32_t held = end_ - start_;
    // Held bytes move to the front, so the read gets all the room left: 10 bytes held from offset
    // 30 move to 0, and reading starts at 10.
    if (start_ > 0) {
      std::memmove(bytes_, bytes_ + start_, static_cast<size_t>(held));
      start_ = 0;
      end_ = held;
    }
    const int32_t n = SockReceive(slot, bytes_ + end_, kSize - end_, 0);
    if (n == -2) return kNothingYet;
    if (n <= 0) return kClosed;
    end_ += n;
  }
}

bool PacketReader::HoldsWholePacket() const {
  const int32_t held = end_ - start_;
  if (held < kNetHeaderSize) return false;
  const uint16_t length = NetHeaderLength(bytes_ + start_);
  // An oversize length counts as whole, so Read reports it as malformed at once instead of waiting
  // for bytes that could never fit.
  return length > kNetMaxPayload || held >= kNetHeaderSize + length;
}
