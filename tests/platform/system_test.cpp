/*
 * Checks the system functions called directly: the command line rebuilt from recorded arguments,
 * the temporary folder from TMPDIR, environment entries, the program's path, debugger output and
 * the clock. FakeDebuggerSet and FakeClockInstall put fixed answers in place of the real ones.
 * After FakeClockRemove the clock frequency is 1000000 again.
 */
#include "platform/system.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system_fake.h"

namespace {

TEST(PlatformSystem, CommandLineRebuiltFromArguments) {
  const char* argv[] = {"/opt/game/mo_tarvu", "-w", "two words", "x"};
  // Arguments are joined with spaces, and the one holding a space is quoted; zero arguments give
  // an empty line.
  PlatRecordArguments(4, argv);
  EXPECT_EQ(PlatCommandLine(), "/opt/game/mo_tarvu -w \"two words\" x");
  PlatRecordArguments(0, nullptr);
  EXPECT_EQ(PlatCommandLine(), "");
}

TEST(PlatformSystem, TemporaryFolder) {
  setenv("TMPDIR", "/some/where", 1);
  EXPECT_EQ(PlatTempFolder(), "/some/where");
  setenv("TMPDIR", "", 1);
  EXPECT_EQ(PlatTempFolder(), "/tmp");
  unsetenv("TMPDIR");
  EXPECT_EQ(PlatTempFolder(), "/tmp");
}

TEST(PlatformSystem, EnvironmentEntries) {
  // The name ends at the first '=', and an empty value removes the entry.
  EXPECT_TRUE(PlatEnvPut("VT_P=one=two"));
  EXPECT_STREQ(PlatEnvGet("VT_P"), "one=two");
  bool listed = false;
  for (const std::string& e : PlatEnvList()) listed |= e == "VT_P=one=two";
  EXPECT_TRUE(listed);
  EXPECT_TRUE(PlatEnvPut("VT_P="));
  EXPECT_EQ(PlatEnvGet("VT_P"), nullptr);
  EXPECT_FALSE(PlatEnvPut("=x"));
  EXPECT_FALSE(PlatEnvPut("novalue"));
}

TEST(PlatformSystem, ProgramPathAndDebugger) {
  std::string self = PlatProgramPath();
  EXPECT_NE(self.find("test_platform"), std::string::npos) << self;
  EXPECT_FALSE(PlatDebuggerAttached());  // the tests run without a tracer
  testing::internal::CaptureStderr();
  PlatDebugOutput("dropped");
  // FakeDebuggerSet(1) makes a debugger count as attached, so only the second output reaches
  // standard error.
  FakeDebuggerSet(1);
  PlatDebugOutput("shown");
  FakeDebuggerSet(-1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown");
}

TEST(PlatformSystem, SleepToADeadlineEndsNoEarlier) {
  // The deadline lies 3000 microseconds ahead, and the sleep must not end before it.
  const int64_t deadline = PlatClockMicros() + 3000;
  PlatSleepUntilMicros(deadline);
  EXPECT_GE(PlatClockMicros(), deadline);
  const int64_t before = PlatClockMicros();
  PlatSleepUntilMicros(before - 1000000);  // a passed deadline returns at once
  EXPECT_LT(PlatClockMicros() - before, 1000000);
}

TEST(PlatformSystem, ClockAndFake) {
  EXPECT_EQ(PlatClockFrequency(), 1000000);
  int64_t a = PlatClockMicros();
  PlatSleepMs(3);
  EXPECT_GE(PlatClockMicros() - a, 3000);
  // The arguments read as frequency 0, clock 77 microseconds and tick count 5. Sleeping 10 ms then
  // gives ticks of 15 and a clock of 10077.
  FakeClockInstall(0, 77, 5);
  EXPECT_EQ(PlatClockFrequency(), 0);
  EXPECT_EQ(PlatClockMicros(), 77);
  PlatSleepMs(10);
  EXPECT_EQ(PlatTickCountMs(), 15u);
  EXPECT_EQ(PlatClockMicros(), 10077);
  PlatSleepUntilMicros(20077);  // the fake moves to a deadline...
  EXPECT_EQ(PlatClockMicros(), 20077);
  PlatSleepUntilMicros(100);  // ...and never back
  EXPECT_EQ(PlatClockMicros(), 20077);
  FakeClockRemove();
  EXPECT_EQ(PlatClockFrequency(), 1000000);
}

}  // namespace
