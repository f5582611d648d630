/*
 * Checks environment access, the stored command line and the application name through their text
 * calls. The whole-environment case runs in a child, so clearing its environment leaves the test
 * process alone.
 */
#include "runtime/system/process_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/child_process.h"

namespace {

TEST(ProcessTexts, WholeEnvironmentOneEntryPerLine) {
  ChildResult r = RunInChild([] {
    clearenv();
    // An empty name lists every variable as "NAME=value" lines, each ending in "\n"; a cleared
    // environment gives empty text.
    std::printf("[%s]", EnvGet(DynString()).c_str());
    setenv("A", "1", 1);
    setenv("B", "2", 1);
    std::printf("[%s]", EnvGet(DynString()).c_str());
  });
  EXPECT_EQ(r.out, "[][A=1\nB=2\n]");
}

TEST(ProcessTexts, GetAndSet) {
  EXPECT_TRUE(EnvGet(StrFromCStr("VT_NOT_SET_ANYWHERE")).empty());
  EnvSet(StrFromCStr("VT_X"), StrFromCStr("5"));
  EXPECT_TRUE(StrEquals(EnvGet(StrFromCStr("VT_X")), "5"));
  EnvSet(StrFromCStr("VT_X"), StrFromCStr("a=b c"));
  EXPECT_TRUE(StrEquals(EnvGet(StrFromCStr("VT_X")), "a=b c"));
  EnvSet(StrFromCStr("VT_X"), DynString());  // an empty value removes the variable
  EXPECT_EQ(std::getenv("VT_X"), nullptr);
  EnvSet(DynString(), StrFromCStr("nothing"));  // refused without notice
  // The empty name still lists the whole environment, which is not empty here.
  EXPECT_TRUE(EnvGet(StrFromCStr("")).length > 0);
}

TEST(ProcessTexts, CommandLine) {
  EXPECT_TRUE(CommandLineGet().empty());
  EXPECT_EQ(CommandLineText().capacity, 0u);
  CommandLineSet("mo_tarvu -level 3");
  EXPECT_TRUE(StrEquals(CommandLineGet(), "mo_tarvu -level 3"));
  // The 17-character line is held with a capacity of 32.
  EXPECT_EQ(CommandLineText().capacity, 32u);
  CommandLineSet(nullptr);
  EXPECT_TRUE(CommandLineGet().empty());
  // CommandLineText hands back the same object on every call.
  EXPECT_EQ(&CommandLineText(), &CommandLineText());
  EXPECT_TRUE(AppNameText().empty());
  AppNameText() = "Mo_Tarvu";
  EXPECT_TRUE(StrEquals(AppNameText(), "Mo_Tarvu"));
}

}  // namespace
