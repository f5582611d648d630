/*
 * These tests run EngineEnd in child processes. It prints "exit" and ends with code 0, it returns
 * at once when an end is already under way, and a value failure raised through the runtime's hooks
 * is reported first and then ends the program.
 */
#include "runtime/engine_end.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/engine_state.h"
#include "runtime/data/value_hooks.h"
#include "tests/support/child_process.h"
#include "values/text/dyn_string.h"
#include "values/value_failure.h"

namespace {

TEST(EngineEnd, EndsWithExitCodeZero) {
  ChildResult r = RunInChild([] {
    std::fputs("before\n", stdout);
    EngineEnd();
    std::fputs("not reached\n", stdout);
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "before\nexit\n");
}

TEST(EngineEnd, SecondCallWhileEndingReturns) {
  ChildResult r = RunInChild([] {
    // A set endStarted marks an end in progress, so EngineEnd returns instead of exiting.
    Engine().endStarted = 1;
    EngineEnd();
    std::fputs("returned\n", stdout);
  });
  EXPECT_EQ(r.out, "returned\n");
}

TEST(EngineEnd, ValueFailureIsReportedThenEnds) {
  ChildResult r = RunInChild([] {
    RuntimeInstallValueHooks();
    DynString s;
    // Reserving UINT32_MAX bytes fails. Once the hooks are installed, the failure reports code 7
    // and ends the program.
    StrReserve(s, uint64_t{UINT32_MAX}, true);
    std::fputs("not reached\n", stdout);
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "error: 7\nexit\n");
}

}  // namespace
