#include "graphics2d/screens/frame_pacing.h"

double FrameTimeForRate(int32_t framesPerSecond) {
  return framesPerSecond > 0 ? 1000.0 / framesPerSecond : 2.0;
}

int32_t FrameWaitUntilDue(double dueTime, const FrameWaitHooks& hooks, double* now) {
  double t = hooks.now();
  while (dueTime - t > kFrameSpinMs) {
    hooks.sleepUntilMs(dueTime - kFrameSpinMs);
    if (hooks.pump() == 0) {
      *now = hooks.now();
      return 0;
    }
    t = hooks.now();
  }
  // The last fraction is spun on the clock. A clock that stands still (a
  // test's, which only sleeping moves) ends the spin.
  constexpr int32_t kStillReadings = 1000;
  for (int32_t still = 0; t < dueTime && still < kStillReadings;) {
    const double next = hooks.now();
    still = next == t ? still + 1 : 0;
    t = next;
  }
  *now = t;
  return 1;
}

double FrameNextDueTime(double dueTime, double frameTime, double now) {
  if (frameTime <= 0.0) return dueTime;
  if (now <= dueTime + frameTime) return dueTime + frameTime;
  if (now <= dueTime + 2.0 * frameTime) return dueTime + 2.0 * frameTime;
  return now + frameTime;
}
