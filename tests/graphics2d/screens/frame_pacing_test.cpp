#include "graphics2d/screens/frame_pacing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A clock that moves by a small step at every reading, to the deadline (plus
// an oversleep) when the schedule sleeps, and by a slice at every pump.
struct ScriptedClock {
  double t = 0.0;
  double readStep = 0.01;
  double oversleep = 0.0;
  double earlyWake = 0.0;  // a sleep ended this much before its deadline
  double pumpCost = 0.05;
  int pumpsUntilEnd = -1;  // -1: never ends
  std::vector<std::string> calls;

  FrameWaitHooks Hooks() {
    FrameWaitHooks h;
    h.now = [this] {
      const double reading = t;
      t += readStep;
      return reading;
    };
    h.sleepUntilMs = [this](double ms) {
      char line[40];
      std::snprintf(line, sizeof line, "sleep until %.2f", ms);
      calls.push_back(line);
      if (ms - earlyWake > t) t = ms - earlyWake;
      t += oversleep;
      earlyWake = 0.0;
    };
    h.pump = [this]() -> int32_t {
      calls.push_back("pump");
      t += pumpCost;
      if (pumpsUntilEnd > 0 && --pumpsUntilEnd == 0) return 0;
      return 1;
    };
    return h;
  }
};

TEST(FramePacing, FrameTimeFollowsTheLimit) {
  EXPECT_DOUBLE_EQ(FrameTimeForRate(30), 1000.0 / 30);
  EXPECT_DOUBLE_EQ(FrameTimeForRate(60), 1000.0 / 60);
  EXPECT_DOUBLE_EQ(FrameTimeForRate(0), 2.0);
  EXPECT_DOUBLE_EQ(FrameTimeForRate(-5), 2.0);
}

TEST(FramePacing, SleepsToJustBeforeTheDueTimeThenSpinsToIt) {
  // Limit 30: a frame due at 33.33 ms that finished drawing after 5 ms.
  ScriptedClock c;
  c.t = 5.0;
  const double due = 1000.0 / 30;
  double now = 0;
  ASSERT_EQ(FrameWaitUntilDue(due, c.Hooks(), &now), 1);
  EXPECT_EQ(c.calls, (std::vector<std::string>{"sleep until 33.13", "pump"}));
  // It leaves at the due time, never before it.
  EXPECT_GE(now, due);
  EXPECT_LT(now, due + c.readStep + 1e-9);
  EXPECT_DOUBLE_EQ(FrameNextDueTime(due, 1000.0 / 30, now), 2 * 1000.0 / 30);
}

TEST(FramePacing, AnOversleepEndsTheWaitLateButSleepsNoMore) {
  ScriptedClock c;
  c.oversleep = 2.0;
  double now = 0;
  ASSERT_EQ(FrameWaitUntilDue(50.0, c.Hooks(), &now), 1);
  EXPECT_EQ(c.calls, (std::vector<std::string>{"sleep until 49.80", "pump"}));
  EXPECT_NEAR(now, 51.85, 0.02);
}

TEST(FramePacing, ASleepEndedEarlySleepsAgain) {
  ScriptedClock c;
  c.earlyWake = 10.0;  // a signal
  double now = 0;
  ASSERT_EQ(FrameWaitUntilDue(50.0, c.Hooks(), &now), 1);
  EXPECT_EQ(c.calls, (std::vector<std::string>{"sleep until 49.80", "pump", "sleep until 49.80", "pump"}));
  EXPECT_GE(now, 50.0);
}

TEST(FramePacing, LateFrameDoesNotWait) {
  ScriptedClock c;
  c.t = 40.0;
  double now = 0;
  ASSERT_EQ(FrameWaitUntilDue(33.0, c.Hooks(), &now), 1);
  EXPECT_TRUE(c.calls.empty());
  EXPECT_DOUBLE_EQ(now, 40.0);
}

TEST(FramePacing, EndRequestedByThePumpStopsTheWait) {
  ScriptedClock c;
  c.earlyWake = 10.0;
  c.pumpsUntilEnd = 1;
  double now = 0;
  EXPECT_EQ(FrameWaitUntilDue(50.0, c.Hooks(), &now), 0);
  EXPECT_EQ(c.calls, (std::vector<std::string>{"sleep until 49.80", "pump"}));
  EXPECT_LT(now, 50.0);
}

TEST(FramePacing, AClockThatStandsStillEndsTheSpin) {
  // A test's fake clock moves only by sleeping: the wait must not spin forever.
  ScriptedClock c;
  c.readStep = 0.0;
  double now = 0;
  ASSERT_EQ(FrameWaitUntilDue(20.0, c.Hooks(), &now), 1);
  EXPECT_NEAR(now, 20.0 - kFrameSpinMs + c.pumpCost, 1e-9);
}

TEST(FramePacing, NextDueTimeKeepsDropsOrRestartsTheCadence) {
  const double ft = 1000.0 / 30;
  const double due = 1000.0;
  struct Case {
    double now, expected;
  } cases[] = {
      {due + 0.5, due + ft},          // on time: cadence kept
      {due + ft, due + ft},           // exactly one frame late: still kept
      {due + 40.0, due + 2 * ft},     // 40 ms late: one frame dropped
      {due + 2 * ft, due + 2 * ft},
      {due + 80.0, due + 80.0 + ft},  // long stall: restart from now
  };
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(FrameNextDueTime(due, ft, k.now), k.expected) << k.now;
  EXPECT_DOUBLE_EQ(FrameNextDueTime(due, 0.0, due + 500), due);
}

TEST(FramePacing, ThirtyFramesAtThirtyLeaveOnTheSchedule) {
  // Each frame draws for 5 ms, and every sleep wakes 0.1 ms late.
  ScriptedClock c;
  c.oversleep = 0.1;
  const double ft = FrameTimeForRate(30);
  double due = 10.0, now = 0.0;
  for (int i = 0; i <= 30; ++i) {
    c.t += 5.0;
    ASSERT_EQ(FrameWaitUntilDue(due, c.Hooks(), &now), 1);
    EXPECT_GE(now, due) << i;
    EXPECT_LT(now - due, 0.02) << i;
    due = FrameNextDueTime(due, ft, now);
  }
  EXPECT_NEAR(now, 1010.0, 0.02);
}

TEST(FramePacing, NoLimitLeavesEveryTwoMs) {
  ScriptedClock c;
  const double ft = FrameTimeForRate(0);
  double due = 0.0, now = 0.0;
  for (int i = 0; i < 100; ++i) {
    c.t += 0.1;
    ASSERT_EQ(FrameWaitUntilDue(due, c.Hooks(), &now), 1);
    due = FrameNextDueTime(due, ft, now);
  }
  EXPECT_NEAR(now, 99 * 2.0, 0.05);
}

}  // namespace
