/*
 * Checks the system layer reached through PlatSystem(): the command line rebuilt from recorded
 * arguments, the temporary folder from TMPDIR, and environment entries. It also covers the
 * program's path, debugger output and the clock. Installing a SystemFake puts its fields in place
 * of the real answers until SystemFakeRemove, and the tests that install one remove it before they
 * finish.
 */
#include "platform/system/system.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system/system_fake.h"

namespace {

// Arguments are joined with spaces, and one that holds a space is quoted. Recording zero arguments
// leaves an empty line.
TEST(PlatformSystem, CommandLineRebuiltFromArguments) {
  const char* argv[] = {"/opt/game/mo_tarvu", "-w", "two words", "x"};
  PlatRecordArguments(4, argv);
  EXPECT_EQ(PlatCommandLine(), "/opt/game/mo_tarvu -w \"two words\" x");
  PlatRecordArguments(0, nullptr);
  EXPECT_EQ(PlatCommandLine(), "");
}

TEST(PlatformSystem, TemporaryFolder) {
  setenv("TMPDIR", "/some/where", 1);
  EXPECT_EQ(PlatTempFolder(), "/some/where");
  // An empty TMPDIR counts as unset, and both fall back to /tmp.
  setenv("TMPDIR", "", 1);
  EXPECT_EQ(PlatTempFolder(), "/tmp");
  unsetenv("TMPDIR");
  EXPECT_EQ(PlatTempFolder(), "/tmp");
}

TEST(PlatformSystem, EnvironmentEntries) {
  // The name ends at the first '=', so the value may hold more of them. An empty value removes the
  // entry, and an entry with no name or no '=' is refused.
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
  EXPECT_FALSE(PlatSystem().debuggerAttached());  // the tests run without a tracer
  // Without a debugger the output is dropped; with the fake reporting one, it goes to standard
  // error, so only shown is captured.
  testing::internal::CaptureStderr();
  PlatDebugOutput("dropped");
  SystemFake fake;
  fake.debuggerAttached = true;
  SystemFakeInstall(&fake);
  PlatDebugOutput("shown");
  SystemFakeRemove();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown");
}

TEST(PlatformSystem, SleepToADeadlineEndsNoEarlier) {
  const PlatSystemBackend& clock = PlatSystem();
  // The deadline lies 3000 microseconds ahead; the sleep may overrun it but must not end before
  // it.
  const int64_t deadline = clock.clockMicros() + 3000;
  clock.sleepUntilMicros(deadline);
  EXPECT_GE(clock.clockMicros(), deadline);
  const int64_t before = clock.clockMicros();
  clock.sleepUntilMicros(before - 1000000);  // a passed deadline returns at once
  EXPECT_LT(clock.clockMicros() - before, 1000000);
}

TEST(PlatformSystem, ClockAndFake) {
  EXPECT_EQ(PlatSystem().clockFrequency(), 1000000);
  int64_t a = PlatSystem().clockMicros();
  PlatSystem().sleepMs(3);
  EXPECT_GE(PlatSystem().clockMicros() - a, 3000);
  SystemFake fake;
  // The fake's sleeps move its clocks: sleepMs(10) takes the tick count from 5 to 15 and the clock
  // from 77 to 10077 microseconds.
  fake.frequency = 0;
  fake.micros = 77;
  fake.tickMs = 5;
  SystemFakeInstall(&fake);
  EXPECT_EQ(PlatSystem().clockFrequency(), 0);
  EXPECT_EQ(PlatSystem().clockMicros(), 77);
  PlatSystem().sleepMs(10);
  EXPECT_EQ(PlatSystem().tickCountMs(), 15u);
  EXPECT_EQ(PlatSystem().clockMicros(), 10077);
  PlatSystem().sleepUntilMicros(20077);  // the fake moves to a deadline...
  EXPECT_EQ(PlatSystem().clockMicros(), 20077);
  PlatSystem().sleepUntilMicros(100);  // ...and never back
  EXPECT_EQ(PlatSystem().clockMicros(), 20077);
  SystemFakeRemove();
  EXPECT_EQ(PlatSystem().clockFrequency(), 1000000);
}

}  // namespace
