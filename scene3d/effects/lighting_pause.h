// Lighting off while a primitive draws: when any GL light is on, lighting is
// switched off for the object's lifetime and on again after it.
#pragma once
#include <cstdint>

#include "graphics2d/renderer_records.h"

class LightingPause {
 public:
  explicit LightingPause(uint8_t lightBits) : paused_(lightBits != 0) {
    if (paused_) GlStates().Disable(kGlCacheLighting);
  }
  ~LightingPause() { Resume(); }
  LightingPause(const LightingPause&) = delete;
  LightingPause& operator=(const LightingPause&) = delete;
  // Switches lighting back on now (once).
  void Resume() {
    if (paused_) GlStates().Enable(kGlCacheLighting);
    paused_ = false;
  }

 private:
  bool paused_;
};
