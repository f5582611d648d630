// The frame-rate schedule: how long a finished frame waits for its due time
// and when the next frame is due. The clock, the sleep and the message pump
// are handed in, so the schedule runs the same on the real clock and on a
// clock a test advances by hand.
#pragma once
#include <cstdint>
#include <functional>

struct FrameWaitHooks {
  std::function<double()> now;               // milliseconds on the frame clock
  std::function<void(double)> sleepUntilMs;  // until that time on the frame clock; may wake late
  std::function<int32_t()> pump;             // one message pump without waiting; 0 = the program must end
};

// The part of a wait spent reading the clock rather than sleeping: a sleep to
// a deadline wakes within this of it on an ordinary machine.
constexpr double kFrameSpinMs = 0.2;

// The length of one frame for a frame-rate limit; no limit (0 or less) gives
// frames of 2 ms.
double FrameTimeForRate(int32_t framesPerSecond);

// Waits until the due time: while more than kFrameSpinMs remain it sleeps to
// that much before the due time and pumps the messages once; the rest is
// spun on the clock, so the frame leaves at its due time and not before.
// Returns 0 as soon as a pump returns 0, else 1; *now holds the last clock reading.
int32_t FrameWaitUntilDue(double dueTime, const FrameWaitHooks& hooks, double* now);

// The next due time: the cadence is kept while the frame left within one
// frame time of its due time, one frame is dropped within two, and after a
// longer stall the schedule restarts from now. No frame time keeps the due time.
double FrameNextDueTime(double dueTime, double frameTime, double now);
