/*
 * Push appends encoded packets to one buffer, bounded by its unsent bytes. Flush gives the system
 * what it takes and keeps the rest with its offset, failing on an error or a stall.
 */
#include "network/session/outgoing_queue_internal.h"

#include "network/sockets/socket_layer.h"

bool OutgoingQueue::Push(const uint8_t* encoded, int32_t n) {
  // Restarting the clock here means an idle spell never counts toward the stall limit.
  if (empty()) {
    bytes_.clear();
    sent_ = 0;
    lastMoved_ = Clock::now();
  }
  // Only unsent bytes count: 3 MiB still queued plus a 2 MiB packet passes 4 MiB, so the packet is
  // refused.
  if (bytes_.size() - sent_ + static_cast<size_t>(n) > kNetMostPendingBytes) return false;
  bytes_.insert(bytes_.end(), encoded, encoded + n);
  return true;
}

OutgoingQueue::Result OutgoingQueue::Flush(int32_t slot) {
  Result result = kNothingMoved;
  while (!empty()) {
    const size_t left = bytes_.size() - sent_;
    const int32_t n = SockSendSome(slot, bytes_.data() + sent_, static_cast<int32_t>(std::min<size_t>(left, 1 << 20)));
    if (n < 0) return kFailed;
    if (n == 0) break;
    sent_ += static_cast<size_t>(n);
    lastMoved_ = Clock::now();
    result = kMoved;
  }
  if (empty()) {
    bytes_.clear();
    sent_ = 0;
    return result;
  }
  // Sent bytes are dropped from the front once they are half the buffer.
  if (sent_ > bytes_.size() / 2) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(sent_));
    sent_ = 0;
  }
  if (Clock::now() - lastMoved_ > std::chrono::milliseconds(kNetSendStallMs)) return kFailed;
  return result;
}
