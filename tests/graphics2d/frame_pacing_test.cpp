#include "graphics2d/frame_pacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A clock that only moves when the schedule sleeps or pumps: sleeping takes
// the asked time plus an oversleep, each pump a fixed slice.
struct ScriptedClock {
  double t = 0.0;
  double oversleep = 0.0;
  double pumpCost = 0.25;
  int pumpsUntilEnd = -1;  // -1: never ends
  std::vector<std::string> calls;

  FrameWaitHooks Hooks() {
    FrameWaitHooks h;
    h.now = [this] { return t; };
    h.sleepMs = [this](uint32_t ms) {
      calls.push_back("sleep " + std::to_string(ms));
      t += ms + oversleep;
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

TEST(FramePacing, SleepsThreeMsShortThenPollsToWithinOneMs) {
  // Limit 30: a frame due at 33.33 ms that finished drawing after 5 ms.
  ScriptedClock c;
  c.t = 5.0;
  double due = 1000.0 / 30, now = 0;
  ASSERT_EQ(FrameWaitUntilDue(due, c.Hooks(), &now), 1);
  ASSERT_FALSE(c.calls.empty());
  EXPECT_EQ(c.calls[0], "sleep 25");  // 28.33 - 3 truncated
  for (size_t i = 1; i < c.calls.size(); ++i) EXPECT_EQ(c.calls[i], "pump") << i;
  EXPECT_LE(due - now, 1.0);
  EXPECT_GT(due - now, 1.0 - c.pumpCost - 1e-9);
  EXPECT_DOUBLE_EQ(FrameNextDueTime(due, 1000.0 / 30, now), 2 * 1000.0 / 30);
}

TEST(FramePacing, OversleepIsCaughtByRepeatedShorterSleeps) {
  ScriptedClock c;
  c.oversleep = 2.0;
  double now = 0;
  ASSERT_EQ(FrameWaitUntilDue(50.0, c.Hooks(), &now), 1);
  // 50 -> sleep 47 (+2) -> 0.75 left after the pump: done.
  EXPECT_EQ(c.calls, (std::vector<std::string>{"sleep 47", "pump"}));
  EXPECT_LE(50.0 - now, 1.0);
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
  c.pumpsUntilEnd = 3;
  double now = 0;
  EXPECT_EQ(FrameWaitUntilDue(6.0, c.Hooks(), &now), 0);
  EXPECT_EQ(c.calls.size(), 3u);
}

TEST(FramePacing, NextDueTimeKeepsDropsOrRestartsTheCadence) {
  const double ft = 1000.0 / 30;
  const double due = 1000.0;
  struct Case {
    double now, expected;
  } cases[] = {
      {due + 0.5, due + ft},            // on time: cadence kept
      {due + ft, due + ft},             // exactly one frame late: still kept
      {due + 40.0, due + 2 * ft},       // 40 ms late: one frame dropped
      {due + 2 * ft, due + 2 * ft},
      {due + 80.0, due + 80.0 + ft},    // long stall: restart from now
  };
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(FrameNextDueTime(due, ft, k.now), k.expected) << k.now;
  EXPECT_DOUBLE_EQ(FrameNextDueTime(due, 0.0, due + 500), due);
}

TEST(FramePacing, ThirtyFramesAtThirtyTakeOneSecond) {
  // Each frame draws for 5 ms; the schedule must hold 30 frames to 1000 ms.
  ScriptedClock c;
  c.oversleep = 1.0;
  const double ft = FrameTimeForRate(30);
  double due = 0.0, now = 0.0;
  double first = -1;
  for (int i = 0; i <= 30; ++i) {
    c.t += 5.0;
    ASSERT_EQ(FrameWaitUntilDue(due, c.Hooks(), &now), 1);
    if (first < 0) first = now;
    due = FrameNextDueTime(due, ft, now);
  }
  EXPECT_NEAR(now - first, 1000.0, 10.0);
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
  EXPECT_NEAR(now, 99 * 2.0, 2.0);
}

}  // namespace
