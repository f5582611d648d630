// Fakes for tests. A clock that moves only by hand: while installed it answers
// every clock question of platform/system.h, and sleeping advances it instead
// of waiting (a sleep to a deadline moves it to the deadline). A debugger that is attached or not, whatever the process has.
#pragma once
#include <cstdint>

void FakeClockInstall(int64_t frequency = 1000000, int64_t micros = 0, uint32_t tickMs = 0);
void FakeClockRemove();
// Moves both counts forward.
void FakeClockAdvanceMs(double ms);
void FakeClockSetTickMs(uint32_t tickMs);

// attached: 1 or 0; -1 gives the question back to the process.
void FakeDebuggerSet(int attached);
