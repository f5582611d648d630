// A clock that moves only by hand and a debugger that is attached or not,
// whatever the process has: while installed it answers the clock, sleeping
// and the debugger question of platform/system/system.h, and sleeping advances the
// clock instead of waiting, so what depends on time is tested exactly and fast.
#pragma once
#include <cstdint>

struct SystemFake {
  int64_t frequency = 1000000;  // counts per second; 0 = no high-resolution clock
  int64_t micros = 0;
  uint32_t tickMs = 0;
  bool debuggerAttached = false;

  // Moves both counts forward.
  void AdvanceMs(double ms);
};

// Routes the clock, sleeping and the debugger question to the fake until
// SystemFakeRemove.
void SystemFakeInstall(SystemFake* fake);
void SystemFakeRemove();
