/*
 * These tests cover the callback table, the loop runner and the data-list readers. The callbacks
 * below add one letter each to a shared trace and count their own calls, and the fixture restores
 * the table and resets the trace and counters before each test. Loops switch by calling
 * CallbackRunLoop from inside a running callback, and an empty name stops the loop. Tests whose
 * code ends the program run in a child process and check its standard output and exit code.
 */
#include "runtime/callbacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/data/data_lists.h"
#include "runtime/engine_end.h"
#include "tests/support/child_process.h"
#include "values/text/number_text.h"

namespace {

// Every callback adds its own letter here, so a test can check the order and number of calls as
// one string.
std::string trace;
// Call counters that decide when LoopA and LoopB switch. They are global so a test can preset them
// and make a switch happen on an earlier call.
int aCalls = 0, bCalls = 0;

void Update() { trace += "U"; }
void LoopA() {
  trace += "A";
  // On its third call LoopA asks for LoopB. The expected trace "AAABB" shows that A is not called
  // again once the switch is asked for.
  if (++aCalls == 3) CallbackRunLoop(DynString("LoopB"));
}
void LoopB() {
  trace += "B";
  // An empty name stops the loop, so B runs twice and control goes back to the test.
  if (++bCalls == 2) CallbackRunLoop(DynString(""));
}
void LoopSelf() {
  trace += "S";
  // The trace grows by one letter per call, so S asks for itself until the trace holds four
  // letters and then stops: "SSSS".
  if (trace.size() < 4) CallbackRunLoop(DynString("LoopSelf"));
  else CallbackRunLoop(DynString(""));
}
void LoopTwice() {
  trace += "T";
  // Both switch requests come during one call. The test expects only the later one, LoopB, to have
  // any effect.
  CallbackRunLoop(DynString("LoopA"));
  CallbackRunLoop(DynString("LoopB"));
}

// The null pair ends the table.
const CallbackEntry kTable[] = {{&Update, "Update"},     {&LoopA, "LoopA"},         {&LoopB, "LoopB"},
                                {&LoopSelf, "LoopSelf"}, {&LoopTwice, "LoopTwice"}, {nullptr, nullptr}};

class Callbacks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests install other tables, so each test starts from kTable.
    CallbackTableSet(kTable);
    trace.clear();
    aCalls = bCalls = 0;
  }
};

TEST_F(Callbacks, NamesMatchByLengthAndBytes) {
  EXPECT_EQ(CallbackFind(DynString("Update")), &Update);
  // Lookup needs the same length and the same bytes. A change of case, a longer name, a prefix and
  // the empty name all miss.
  EXPECT_EQ(CallbackFind(DynString("update")), nullptr);
  EXPECT_EQ(CallbackFind(DynString("Update2")), nullptr);
  EXPECT_EQ(CallbackFind(DynString("Upd")), nullptr);
  EXPECT_EQ(CallbackFind(DynString("")), nullptr);
  // A call by name returns 1 when the name is found, after running the callback.
  EXPECT_EQ(CallbackCallByName(DynString("Update")), 1);
  EXPECT_EQ(trace, "U");
  // With no table every lookup misses.
  CallbackTableSet(nullptr);
  EXPECT_EQ(CallbackFind(DynString("Update")), nullptr);
}

TEST_F(Callbacks, MissingFunctionsAreReportedToTheDebuggerOnly) {
  ChildResult r = RunInChild([] {
    // A missing callback returns 0. The child's empty output shows that nothing goes to stdout or
    // stderr when no debugger is attached.
    EXPECT_EQ(CallbackCallByName(DynString("VTL_ON_PAUSE")), 0);
    EXPECT_EQ(CallbackCallByName(DynString("VTL_ON_QUIT")), 0);
  });
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "") << "no debugger attached";
}

TEST_F(Callbacks, LoopSwitching) {
  CallbackRunLoop(DynString("LoopA"));
  EXPECT_EQ(trace, "AAABB") << "A switches on its third call, B ends the loop on its second";

  trace.clear();
  CallbackRunLoop(DynString("LoopSelf"));
  EXPECT_EQ(trace, "SSSS") << "switching to itself keeps it running";

  trace.clear();
  // With bCalls at 1, B's first run brings it to 2 and ends the loop, so the trace is "TB". An A
  // in the trace would mean the request for A had run.
  aCalls = 2;
  bCalls = 1;
  CallbackRunLoop(DynString("LoopTwice"));
  EXPECT_EQ(trace, "TB") << "the second switch runs B as a new runner; the request for A is lost";
}

TEST_F(Callbacks, AnUnknownLoopNameLeavesNoLoopRunning) {
  // An unknown name calls nothing and returns, and the next line shows it leaves no state that
  // blocks a later loop.
  CallbackRunLoop(DynString("NoSuchLoop"));
  EXPECT_EQ(trace, "");
  CallbackRunLoop(DynString("LoopA"));
  EXPECT_EQ(trace, "AAABB") << "a later loop still starts";
}

void EndingLoop() {
  trace += "E";
  // ProgramEnd does not return here, so the printf after CallbackRunLoop never runs and the child
  // prints only "exit".
  ProgramEnd();
}
const CallbackEntry kEndingTable[] = {{&EndingLoop, "VTL_ON_LOOP"}, {nullptr, nullptr}};

TEST_F(Callbacks, ProgramEndInsideALoopEndsWithoutAnotherCall) {
  ChildResult r = RunInChild([] {
    CallbackTableSet(kEndingTable);
    CallbackRunLoop(DynString("VTL_ON_LOOP"));
    std::printf("%s\n", trace.c_str());
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "exit\n");
}

TEST(DataLists, ReadsInOrderByKind) {
  // An item with text is read from its text; an item without text is read from its number. Integer
  // reads truncate toward zero (3.7 to 3, -2.5 to -2) and parse the leading digits of text
  // ("12abc" to 12).
  const DataItem items[] = {{3.7, nullptr}, {0, "12abc"}, {-2.5, nullptr}};
  DataBlock block{items, 3, 0};
  DataSetBlock(&block);
  int32_t values[3];
  for (int32_t& v : values) DataReadInt(&v);
  EXPECT_EQ(values[0], 3);
  EXPECT_EQ(values[1], 12);
  EXPECT_EQ(values[2], -2);

  // Setting the same block again starts reading at its first item, so 3.7 comes back.
  DataSetBlock(&block);
  double number = 0;
  DataReadNum(&number);
  EXPECT_DOUBLE_EQ(number, 3.7);
  DataReadNum(&number);
  EXPECT_DOUBLE_EQ(number, 12.0);

  // Numbers become text in their shortest form (2.0 gives "2", 0.5 gives "0.5"). Text items keep
  // their bytes ("007"), and the earlier content "old" is replaced.
  const DataItem texts[] = {{2.0, nullptr}, {0.0, nullptr}, {0.5, nullptr}, {0, "007"}};
  DataBlock textBlock{texts, 4, 0};
  DataSetBlock(&textBlock);
  const char* expected[] = {"2", "0", "0.5", "007"};
  for (const char* e : expected) {
    DynString text("old");
    DataReadStr(text);
    EXPECT_STREQ(text.c_str(), e);
  }
}

TEST(DataLists, NumbersOutsideTheIntegerRangeGiveTheSmallestInteger) {
  // NaN, 1e12 and -3e9 are outside the int32 range and give INT32_MIN. 2147483647.0 fits exactly
  // and gives INT32_MAX.
  const DataItem items[] = {{std::nan(""), nullptr}, {1e12, nullptr}, {-3e9, nullptr}, {2147483647.0, nullptr}};
  DataBlock block{items, 4, 0};
  DataSetBlock(&block);
  int32_t v = 0;
  for (int32_t expected : {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MAX}) {
    DataReadInt(&v);
    EXPECT_EQ(v, expected);
  }
}

TEST(DataLists, ReadingPastTheEndEndsTheProgram) {
  ChildResult r = RunInChild([] {
    const DataItem items[] = {{1.0, nullptr}};
    DataBlock block{items, 1, 0};
    DataSetBlock(&block);
    int32_t v = 0;
    DataReadInt(&v);
    // The second read runs past the single item. It reports code 20 (printed in hex as 14) and
    // ends the program, so "read on" is never printed.
    DataReadInt(&v);
    std::puts("read on");
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "error: 14\nexit\n");

  r = RunInChild([] {
    DynString text;
    DataReadStr(text);
  });
  EXPECT_EQ(r.out, "error: 14\nexit\n") << "no current list";
}

}  // namespace
