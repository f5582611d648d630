#include "tests/support/test_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace {

void (*g_reset)() = nullptr;

// Each test gets a TMPDIR of its own inside the one the program was given
// (the log, temporary files and every file a test writes land there), made
// before the test and removed after it.
class FreshStateForEachTest : public ::testing::EmptyTestEventListener {
 public:
  FreshStateForEachTest() : base_(TestTempDir()) {}

 private:
  void OnTestStart(const ::testing::TestInfo&) override {
    setenv("TMPDIR", base_.c_str(), 1);
    g_reset();
    std::string dir = base_ + "/test-XXXXXX";
    if (mkdtemp(dir.data())) {
      dir_ = dir;
      setenv("TMPDIR", dir_.c_str(), 1);
    }
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    setenv("TMPDIR", base_.c_str(), 1);
    if (dir_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    dir_.clear();
  }

  std::string base_;
  std::string dir_;
};

// Runs at exit: a test still running means it ended the process itself.
void EndedDuringATest() {
  if (InChildProcess()) return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) return;
  std::fflush(stdout);
  std::fprintf(stderr, "\n%s.%s ended the test program (an end outside RunInChild)\n", test->test_suite_name(),
               test->name());
  std::fflush(stderr);
  _exit(1);
}

}  // namespace

int RunTests(int argc, char** argv, void (*reset)()) {
  ::testing::InitGoogleTest(&argc, argv);
  g_reset = reset;
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateForEachTest);
  std::atexit(EndedDuringATest);
  return RUN_ALL_TESTS();
}
