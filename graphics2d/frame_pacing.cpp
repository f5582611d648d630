/*
 * Paces frames: a rate becomes milliseconds per frame, FrameWaitUntilDue sleeps and pumps events
 * until it is within 1 ms of the due time or the pump returns 0, and FrameNextDueTime moves the
 * due time on.
 */
#include "graphics2d/frame_pacing.h"

double FrameTimeForRate(int32_t framesPerSecond) {
  return framesPerSecond > 0 ? 1000.0 / framesPerSecond : 2.0;
}

int32_t FrameWaitUntilDue(double dueTime, const FrameWaitHooks& hooks, double* now) {
  for (;;) {
    double t = hooks.now();
    double d = dueTime - t;
    if (d <= 1.0) {
      *now = t;
      return 1;
    }
    if (d > 7.0) hooks.sleepMs(static_cast<uint32_t>(d - 3.0));
    if (hooks.pump() == 0) {
      *now = t;
      return 0;
    }
  }
}

double FrameNextDueTime(double dueTime, double frameTime, double now) {
  if (frameTime <= 0.0) return dueTime;
  if (now <= dueTime + frameTime) return dueTime + frameTime;
  if (now <= dueTime + 2.0 * frameTime) return dueTime + 2.0 * frameTime;
  return now + frameTime;
}
