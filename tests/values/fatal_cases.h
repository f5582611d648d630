// Table-driven checks of the paths that end the program: each case runs in a
// child process and must leave exactly the given standard error and standard
// output, and exit code 0.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/child_process.h"

struct FatalCase {
  const char* name;
  std::function<void()> body;
  const char* err;
  const char* out;
};

template <size_t N>
void ExpectFatalCases(const FatalCase (&cases)[N]) {
  for (const FatalCase& c : cases) {
    ChildResult r = RunInChild(c.body);
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.exitCode, 0) << c.name;
  }
}
