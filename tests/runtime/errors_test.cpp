/*
 * These tests check error reporting, the last error text and ErrorClear. Each test starts from a
 * fresh EngineState.
 */
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/engine_state.h"

namespace {

class Errors : public ::testing::Test {
 protected:
  void SetUp() override { Engine() = EngineState{}; }
};

TEST_F(Errors, ReportPrintsTheCodeInHexadecimal) {
  struct Case {
    int32_t code;
    const char* line;
  } cases[] = {{9, "error: 9\n"}, {21, "error: 15\n"}, {20, "error: 14\n"}, {-1, "error: ffffffff\n"}, {3, "error: 3\n"}};
  for (const Case& c : cases) {
    // Each case uses a different current line, which shows that the report copies the current line
    // into errorLine.
    Engine().currentLine = 40 + c.code;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ErrorReport(c.code), c.code);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    EXPECT_EQ(Engine().lastErrorCode, c.code);
    EXPECT_EQ(Engine().errorLine, 40 + c.code);
  }
}

TEST_F(Errors, ReportOfZeroChangesNothing) {
  ErrorReport(7);
  Engine().currentLine = 99;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ErrorReport(0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Engine().lastErrorCode, 7);
  EXPECT_EQ(Engine().errorLine, 0);
}

TEST_F(Errors, LastText) {
  struct Case {
    int32_t code;
    const char* text;
  } cases[] = {{0, "0000 success"},       {3, "0003 no such file"},   {7, "0007 out of memory"},
               {9, "0009 out of bounds"}, {20, "0020 out of data"},   {4, "0004 unknown error"},
               {8, "0008 unknown error"}, {21, "0021 unknown error"}, {-5, "-0005 unknown error"}};
  for (const Case& c : cases) {
    Engine().lastErrorCode = c.code;
    EXPECT_TRUE(StrEquals(ErrorLastText(), c.text)) << ErrorLastText().c_str();
  }
  // Capturing keeps the report line out of the test output. ErrorClear brings the text back to
  // success.
  testing::internal::CaptureStdout();
  ErrorReport(3);
  ErrorClear();
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(StrEquals(ErrorLastText(), "0000 success"));
}

}  // namespace
