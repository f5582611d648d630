/*
 * Checks the engine timer against a fake platform clock: a nonzero fake frequency makes TimerInit
 * choose the high-resolution counter, a zero one the tick count, and readings are milliseconds
 * from the first one taken. Sleeps with the fake installed move its clock forward. The fixture
 * installs the fake through InstallClock and removes it in TearDown, so each test installs it
 * before TimerInit. The last test installs no fake and checks the real clock.
 */
#include "runtime/timers.h"

#include <gtest/gtest.h>

#include "platform/system/system_fake.h"
#include "runtime/engine_state.h"

namespace {

class Timers : public ::testing::Test {
 protected:
  void TearDown() override { SystemFakeRemove(); }
  // All three fake readings are set before installing: frequency 0 means there is no counter, and
  // the timer then reads tickMs.
  void InstallClock(int64_t frequency, int64_t micros, uint32_t tickMs = 0) {
    clock.frequency = frequency;
    clock.micros = micros;
    clock.tickMs = tickMs;
    SystemFakeInstall(&clock);
  }
  SystemFake clock;
};

TEST_F(Timers, CounterReadingsCountFromTheFirst) {
  InstallClock(1000000, 0);
  TimerInit();
  EXPECT_EQ(Engine().timerHighResolution, 1u);
  EXPECT_EQ(TimerReadMs(), 0.0);  // the base is 0 itself and still counts as taken
  clock.AdvanceMs(250);
  EXPECT_DOUBLE_EQ(TimerReadMs(), 250.0);
  Engine().startupMs = 100;
  clock.AdvanceMs(10000);  // a long pause is included
  EXPECT_DOUBLE_EQ(TimerReadMs(), 10250.0);
  // 10250 ms read, less the 100 ms startup mark, gives 10150.
  EXPECT_DOUBLE_EQ(TimerReadMsSinceStart(), 10150.0);
}

TEST_F(Timers, BaseIsTheFirstReadingOfEitherKind) {
  InstallClock(1000000, 5000000);
  TimerInit();
  EXPECT_EQ(TimerReadMsSinceStart(), 0.0);
  clock.AdvanceMs(3);
  EXPECT_DOUBLE_EQ(TimerReadMs(), 3.0);
}

TEST_F(Timers, TickCountWithoutACounter) {
  InstallClock(0, 0, 1000);
  TimerInit();
  EXPECT_EQ(Engine().timerHighResolution, 0u);
  EXPECT_EQ(TimerReadMs(), 0.0);
  clock.tickMs = 1040;
  EXPECT_EQ(TimerReadMs(), 40.0);
  TimerSleep(20);
  EXPECT_EQ(TimerReadMs(), 60.0);
}

TEST_F(Timers, SleepUntilATimeOnTheEngineClock) {
  InstallClock(1000000, 5000000);  // the platform count starts at 5 s
  TimerInit();
  EXPECT_EQ(TimerReadMs(), 0.0);
  TimerSleepUntilMs(33.5);
  EXPECT_DOUBLE_EQ(TimerReadMs(), 33.5);
  TimerSleepUntilMs(10.0);  // passed: no sleep
  EXPECT_DOUBLE_EQ(TimerReadMs(), 33.5);
  // On the tick count whole milliseconds are slept, never fewer than remain.
  InstallClock(0, 0, 1000);
  // Resets the engine state so that TimerInit starts fresh on the tick count rather than keeping
  // the counter's base from above.
  Engine() = EngineState{};
  TimerInit();
  EXPECT_EQ(TimerReadMs(), 0.0);
  TimerSleepUntilMs(20.5);
  EXPECT_EQ(TimerReadMs(), 21.0);
}

TEST_F(Timers, FrameTime) {
  // With no presents recorded the frame time falls back to 1 ms.
  EXPECT_EQ(TimerFrameMs(), 1.0);  // before the first present
  Engine().previousPresentMs = 1000;
  Engine().currentPresentMs = 1000;
  EXPECT_EQ(TimerFrameMs(), 1.0);
  Engine().currentPresentMs = 1033.5;
  EXPECT_EQ(TimerFrameMs(), 33.5);
  // A current present earlier than the previous one gets the same 1 ms fallback as a zero gap.
  Engine().currentPresentMs = 900;
  EXPECT_EQ(TimerFrameMs(), 1.0);
}

TEST_F(Timers, RealClockNeverGoesBackwards) {
  TimerInit();
  double last = TimerReadMs();
  for (int i = 0; i < 1000; ++i) {
    double now = TimerReadMs();
    ASSERT_GE(now, last);
    last = now;
  }
  TimerSleep(0);
  TimerSleep(2);
  EXPECT_GE(TimerReadMs(), last + 2.0);
}

}  // namespace
