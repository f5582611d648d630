#include "runtime/timers.h"

#include <cmath>

#include "platform/system/system.h"
#include "runtime/engine_state.h"

void TimerInit() {
  EngineState& e = Engine();
  e.timerHighResolution = 0;
  int64_t frequency = PlatSystem().clockFrequency();
  if (frequency > 0) {
    e.timerHighResolution = 1;
    e.timerFrequency = static_cast<double>(frequency);
  }
}

double TimerReadMs() {
  EngineState& e = Engine();
  double t;
  if (e.timerHighResolution) {
    // The product wraps in 64 bits, as the counter's arithmetic does.
    uint64_t product = static_cast<uint64_t>(PlatSystem().clockMicros()) * 1000u;
    t = static_cast<double>(static_cast<int64_t>(product)) / e.timerFrequency;
  } else {
    t = static_cast<double>(PlatSystem().tickCountMs());
  }
  // A separate flag: the first reading may itself be 0.
  if (!e.timerBaseTaken) {
    e.timerBaseMs = t;
    e.timerBaseTaken = true;
    if (!e.timerHighResolution) t = static_cast<double>(PlatSystem().tickCountMs());
  }
  return t - e.timerBaseMs;
}

double TimerReadMsSinceStart() { return TimerReadMs() - Engine().startupMs; }

double TimerFrameMs() {
  EngineState& e = Engine();
  double d = e.currentPresentMs - e.previousPresentMs;
  return d > 0 ? d : 1.0;
}

void TimerSleep(uint32_t ms) { PlatSystem().sleepMs(ms); }

void TimerSleepUntilMs(double ms) {
  EngineState& e = Engine();
  if (!e.timerHighResolution || !e.timerBaseTaken) {
    // Whole ticks only: rounded up, so the wait never ends early.
    const double left = ms - TimerReadMs();
    if (left > 0) PlatSystem().sleepMs(static_cast<uint32_t>(std::ceil(left)));
    return;
  }
  // Back from the clock's milliseconds to the platform's count.
  const double micros = std::ceil((ms + e.timerBaseMs) * e.timerFrequency / 1000.0);
  PlatSystem().sleepUntilMicros(static_cast<int64_t>(micros));
}
