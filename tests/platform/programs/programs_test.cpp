// How a command line is cut into a program and its arguments: no shell reads
// it, so quotes and backslashes are all there is to know.
#include "platform/programs/programs.h"

#include <gtest/gtest.h>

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

}  // namespace
