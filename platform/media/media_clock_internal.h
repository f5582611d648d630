// The playing time of a media object: it runs while the object plays and is
// held while it is paused or stopped; read from the platform clock, so a test
// clock moved by hand moves it too.
#pragma once
#include <cstdint>

#include "platform/system/system.h"

class MediaClock {
 public:
  void Run() {
    if (running_) return;
    startUs_ = PlatSystem().clockMicros();
    running_ = true;
  }
  void Hold() {
    if (!running_) return;
    heldUs_ += PlatSystem().clockMicros() - startUs_;
    running_ = false;
  }
  // Held at 0.
  void Reset() {
    running_ = false;
    heldUs_ = 0;
  }
  int64_t Ms() const { return (heldUs_ + (running_ ? PlatSystem().clockMicros() - startUs_ : 0)) / 1000; }

 private:
  bool running_ = false;
  int64_t startUs_ = 0;
  int64_t heldUs_ = 0;
};
