// What the host has yet to send to one participant. Packets are queued during
// a pass and go out together at its end; sends never wait: the bytes the
// system does not take now stay here for the next pass, so a participant that
// reads slowly or not at all never holds up the host. One that falls too far
// behind, or takes nothing for the send limit, has failed.
#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "network/session/session_packet_internal.h"

// The most bytes kept for one participant.
constexpr size_t kNetMostPendingBytes = 4 * 1024 * 1024;

class OutgoingQueue {
 public:
  using Clock = std::chrono::steady_clock;
  enum Result { kNothingMoved, kMoved, kFailed };

  // Queues n bytes of encoded packets; false when the queue would pass its limit.
  bool Push(const uint8_t* bytes, int32_t n);
  // Sends what the system takes now of what is queued.
  Result Flush(int32_t slot);
  bool empty() const { return sent_ == bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
  size_t sent_ = 0;
  Clock::time_point lastMoved_;
};
