// GL tests need a display (./test.sh starts an Xvfb). Without one a GL test
// skips when run by hand, but fails in CI (CI set), where a skipped GL test
// would let a broken set-up pass.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

inline bool DisplayGiven() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

inline bool RunningInCi() {
  const char* ci = std::getenv("CI");
  return ci && *ci;
}

// In a test body or SetUp: stops the test when there is no display.
#define REQUIRE_DISPLAY()                                                   \
  do {                                                                      \
    if (!DisplayGiven()) {                                                  \
      if (RunningInCi()) GTEST_FAIL() << "no display: GL tests need one in CI"; \
      GTEST_SKIP() << "no display";                                         \
    }                                                                       \
  } while (0)
