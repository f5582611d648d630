// Running other programs: the probe program (tests/support/program_probe)
// reports what it was given and ends with the code it is told.
#include "runtime/system/program_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>

#include "runtime/callbacks.h"
#include "runtime/engine_start.h"
#include "runtime/engine_state.h"
#include "runtime/log_file.h"
#include "tests/runtime/recording_services.h"
#include "tests/runtime/temp_files.h"
#include "tests/support/child_process.h"

namespace {

// The probe's command line: exit code, report file, delay, then the words.
std::string Probe(int code, const std::string& report, int delayMs, const std::string& words = "") {
  // The probe and report paths are quoted so spaces in them stay one word; the words follow
  // unquoted, for ProgramRun to split.
  return std::string("\"") + VT_PROGRAM_PROBE + "\" " + std::to_string(code) + " \"" + report + "\" " +
         std::to_string(delayMs) + (words.empty() ? "" : " " + words);
}

// Waits up to 10 s for the probe's report.
std::string Report(const std::string& path) {
  // 200 tries, 50 ms apart, give the 10 s limit; an empty or missing report gives empty text.
  for (int i = 0; i < 200; ++i) {
    const std::string text = ReadFileBytes(path);
    if (!text.empty()) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRecordingServices();
    LogDeleteFile();
    // With no renderer and window 0, ProgramRun has no window to change; one test sets its own
    // renderer.
    Engine().renderer = nullptr;
    Engine().mainWindow = 0;
  }
  void TearDown() override { Engine().renderer = nullptr; }

  double Run(const std::string& line, double wait, double* exitCode) {
    DynString text(line.c_str());
    double code = -1.0;
    // code starts at -1, so a call that never writes it would show.
    const double result = ProgramRun(text, wait, 1.0, code);
    *exitCode = code;
    return result;
  }
};

TEST_F(ProgramRunTest, WaitingGivesTheExitCode) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int code;
    double wait;
  } kCases[] = {{3, 1.0}, {0, 1.0}, {255, -2.0}, {7, kNaN}};
  for (const auto& c : kCases) {
    double exitCode = 0;
    // Any wait other than 0, negative or NaN included, waits and gives the probe's exit code; a
    // started program answers 1.0.
    EXPECT_EQ(Run(Probe(c.code, TempPath("wait.txt"), 0), c.wait, &exitCode), 1.0) << c.code;
    EXPECT_EQ(exitCode, c.code) << "wait " << c.wait;
  }
}

TEST_F(ProgramRunTest, WithoutWaitingItReturnsWhileTheProgramRuns) {
  const std::string report = TempPath("later.txt");
  double exitCode = -1;
  // A wait of 0 returns at once with exit code 0 while the probe's 1000 ms delay still runs.
  EXPECT_EQ(Run(Probe(5, report, 1000), 0.0, &exitCode), 1.0);
  EXPECT_EQ(exitCode, 0.0);
  EXPECT_EQ(ReadFileBytes(report), "") << "the program is still waiting";
  EXPECT_EQ(Report(report), "end\n") << "and it runs to its end on its own";
}

TEST_F(ProgramRunTest, AMissingProgramDoesNotStart) {
  double exitCode = -1;
  // A program that cannot start answers 0 with exit code 0: a name not found, a missing path, or
  // an empty line.
  EXPECT_EQ(Run("vt-no-such-program --flag", 1.0, &exitCode), 0.0);
  EXPECT_EQ(exitCode, 0.0);
  EXPECT_EQ(Run(TempPath("nothing-here"), 0.0, &exitCode), 0.0);
  EXPECT_EQ(Run("", 1.0, &exitCode), 0.0);
}

TEST_F(ProgramRunTest, WordsReachTheProgramAsTheyAreAndNoDescriptorDoes) {
  // A descriptor this process holds without close-on-exec.
  std::FILE* held = std::fopen(TempPath("held.txt").c_str(), "w");
  ASSERT_NE(held, nullptr);
  const std::string report = TempPath("words.txt");
  double exitCode = -1;
  EXPECT_EQ(Run(Probe(0, report, 0, "\"two words\" $(touch\\ made) ';' say\\\"hi\\\""), 1.0, &exitCode), 1.0);
  std::fclose(held);
  EXPECT_EQ(Report(report), "arg:two words\narg:$(touch\\\narg:made)\narg:';'\narg:say\"hi\"\nend\n");
  EXPECT_EQ(ReadFileBytes(TempPath("made")), "") << "no shell ran the words";
}

TEST_F(ProgramRunTest, TheWindowLeavesFullScreenAndTheTextGetsRoom) {
  // Its address is only a non-null renderer handle.
  static char rendererObject;
  Engine().renderer = reinterpret_cast<OpenGLSorvanti*>(&rendererObject);
  DynString line(Probe(0, TempPath("room.txt"), 0).c_str());
  const std::string before = line.c_str();
  double exitCode = -1;
  // With a renderer present, leaving full screen is the only recorded call.
  EXPECT_EQ(ProgramRun(line, 1.0, 0.0, exitCode), 1.0);
  EXPECT_STREQ(line.c_str(), before.c_str());
  // The text is unchanged but its storage grows to at least 1024 bytes.
  EXPECT_GE(line.capacity, 1024u);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"+renderer.applyWindowMode"});
}

// Creates quit.txt so the probe, started afterwards, can report that it exists.
void QuitCallback() { std::fclose(std::fopen(TempPath("quit.txt").c_str(), "w")); }
// The null pair ends the table.
const CallbackEntry kQuitTable[] = {{&QuitCallback, "VTL_ON_QUIT"}, {nullptr, nullptr}};

TEST_F(ProgramRunTest, RunAndEndShutsDownFirstAndEndsWithCodeZero) {
  const std::string report = TempPath("after.txt");
  for (const std::string& line : {Probe(9, report, 0, "exists:" + TempPath("quit.txt")),
                                  std::string("vt-no-such-program")}) {
    ChildResult r = RunInChild([&line] {
      CallbackTableSet(kQuitTable);
      ProjectDefaults();
      // The engine starts inside the child so ProgramRunAndEnd has something to shut down, and its
      // exit ends only the child.
      EngineInit(1, 10, "Mo_Tarvu");
      ProgramRunAndEnd(DynString(line.c_str()));
    });
    // A probe ending with 9 and a program that cannot start both leave the child's exit code at 0.
    EXPECT_EQ(r.exitCode, 0) << line;
    EXPECT_EQ(r.out, "") << "the engine's own end does not run";
  }
  EXPECT_EQ(Report(report), "exists:" + TempPath("quit.txt") + ":yes\nend\n")
      << "the quit callback ran before the program started";
  // The child's shutdown line is in the log file that the parent reads.
  EXPECT_NE(LogText().find("vtl is shut down"), std::string::npos);
  CallbackTableSet(nullptr);
}

}  // namespace
