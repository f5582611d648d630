// How a command line is cut into a program and its arguments: no shell reads
// it, so quotes and backslashes are all there is to know.
#include "platform/programs/programs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/thread/thread.h"
#include "tests/support/test_files.h"

namespace {

using Words = std::vector<std::string>;

TEST(PlatformPrograms, CommandLineWords) {
  const struct {
    const char* line;
    Words words;
  } kCases[] = {
      {"", {}},
      {"   \t ", {}},
      {"prog", {"prog"}},
      {"  prog   a\tb  ", {"prog", "a", "b"}},
      {"prog \"two words\" x", {"prog", "two words", "x"}},
      {"prog pre\"fix and\"post", {"prog", "prefix andpost"}},
      {"prog \"\"", {"prog", ""}},
      {"prog say\\\"hi\\\"", {"prog", "say\"hi\""}},
      {"prog a\\\\b c\\d", {"prog", "a\\b", "c\\d"}},
      {"prog \"unclosed quote", {"prog", "unclosed quote"}},
      {"prog $(rm -rf x) ; `id` | cat > out", {"prog", "$(rm", "-rf", "x)", ";", "`id`", "|", "cat", ">", "out"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(PlatCommandLineWords(c.line), c.words) << c.line;
  EXPECT_EQ(PlatCommandLineWords(nullptr), Words{});
}

TEST(PlatformPrograms, NothingToRunDoesNotStart) {
  uint32_t code = 7;
  EXPECT_FALSE(PlatPrograms().start("", true, &code));
  EXPECT_FALSE(PlatPrograms().start("\"\" x", true, &code));
  EXPECT_FALSE(PlatPrograms().start("vt-no-such-program-anywhere", true, &code));
  EXPECT_EQ(code, 7u);
}

PlatThread NoThread(uint32_t (*)(void*), void*, bool) { return 0; }
int CannotClose(void*, int) { return ENOMEM; }

// The children of this process not yet reaped, from every thread's list.
std::string Children() {
  std::string all;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "children");
    all += std::string(std::istreambuf_iterator<char>(in), {});
  }
  return all;
}

bool Within(int ms, const std::function<bool()>& check) {
  for (int i = 0; i < ms / 10 && !check(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return check();
}

TEST(PlatformPrograms, WhatCannotBeMadeSafeIsNotStarted) {
  const std::string mark = TestTempDir() + "/ran";
  const std::string touch = "touch \"" + mark + "\"";
  // Without a thread to reap it, a program not waited for would stay a zombie.
  PlatThreadBackend noThreads = PlatThreadsPosix();
  noThreads.threadStart = NoThread;
  PlatThreadsSetBackend(&noThreads);
  EXPECT_FALSE(PlatPrograms().start(touch.c_str(), false, nullptr));
  PlatThreadsSetBackend(nullptr);
  // A child that could not be made to close the descriptors would inherit them.
  PlatProgramsSetCloseFromCall(CannotClose);
  uint32_t code = 7;
  EXPECT_FALSE(PlatPrograms().start(touch.c_str(), true, &code));
  EXPECT_FALSE(PlatPrograms().start(touch.c_str(), false, nullptr));
  PlatProgramsSetCloseFromCall(nullptr);
  EXPECT_EQ(code, 7u);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(PathExists(mark)) << "nothing ran";
  EXPECT_EQ(Children(), "");

  // With the real calls it runs, and its reaper leaves no zombie.
  ASSERT_TRUE(PlatPrograms().start(touch.c_str(), false, nullptr));
  EXPECT_TRUE(Within(5000, [&] { return PathExists(mark); }));
  EXPECT_TRUE(Within(5000, [] { return Children().empty(); })) << Children();
}

}  // namespace
