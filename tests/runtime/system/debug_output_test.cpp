/*
 * Checks debugger output against a fake system whose debuggerAttached flag decides whether
 * DebugWrite, DebugBreakPoint and DebugAssert reach standard error, and how they change the
 * engine's paused and activation fields.
 */
#include "runtime/system/debug_output.h"

#include <gtest/gtest.h>

#include "platform/system/system_fake.h"
#include "runtime/engine_state.h"
#include "tests/support/child_process.h"

namespace {

class Debug : public ::testing::Test {
 protected:
  void SetUp() override { SystemFakeInstall(&system); }
  void TearDown() override { SystemFakeRemove(); }
  SystemFake system;
};

TEST_F(Debug, WriteReachesOnlyAnAttachedDebugger) {
  system.debuggerAttached = false;
  testing::internal::CaptureStderr();
  DebugWrite(StrFromCStr("hello"));
  DebugBreakPoint(255);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Engine().activationRequest, 0);

  system.debuggerAttached = true;
  Engine().paused = 1;
  testing::internal::CaptureStderr();
  DebugWrite(StrFromCStr("hello"));
  DebugBreakPoint(255);
  DebugBreakPoint(-1);
  // Texts are prefixed TX and break points BP with their value in lowercase hex, so 255 gives ff
  // and -1 its 32-bit form ffffffff.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "TXhelloBPffBPffffffff");
  // An attached break point clears paused and raises an activation request.
  EXPECT_EQ(Engine().paused, 0);
  EXPECT_EQ(Engine().activationRequest, 1);
}

TEST_F(Debug, PositionIsKeptForTheErrorRecord) {
  DebugSetPosition(2, 117);
  EXPECT_EQ(Engine().currentSource, 2);
  EXPECT_EQ(Engine().currentLine, 117);
}

TEST_F(Debug, FailedAssertionEndsTheProgram) {
  // A nonzero value passes without output.
  DebugAssert(5);  // returns
  ChildResult r = RunInChild([this] {
    system.debuggerAttached = true;
    DebugAssert(0);
    std::puts("not reached");
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "error: 15\nexit\n");
  EXPECT_EQ(r.err, "TXAssertion: Value = 0\n");
}

}  // namespace
