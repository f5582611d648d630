// The engine's clock: milliseconds as doubles, counted from its first reading.
// The high-resolution counter is used when the platform has one, else the
// millisecond tick count. Time runs on while the program is paused.
#pragma once
#include <cstdint>

// Chooses the clock source; runs once, early in start-up.
void TimerInit();
// Milliseconds since the first reading (which takes the base).
double TimerReadMs();
// Milliseconds since the reading start-up stored in startupMs.
double TimerReadMsSinceStart();
// Milliseconds between the two latest presents; 1.0 when that is not above 0.
double TimerFrameMs();
// Sleeps; 0 gives up the rest of the time slice.
void TimerSleep(uint32_t ms);
// Sleeps until the clock reads ms (as TimerReadMs counts); may wake a little
// late, never early.
void TimerSleepUntilMs(double ms);
