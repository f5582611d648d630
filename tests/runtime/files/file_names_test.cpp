/*
 * Checks the wildcard matcher, the file-name comparison and the slash conversion: ASCII-only case
 * folding, '*' runs that need backtracking, and '?' taken literally.
 */
#include "runtime/files/file_names.h"

#include <gtest/gtest.h>

namespace {

TEST(WildcardMatch, FollowsThePatternRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.png", "A.PNG", true},      {"*.png", "a.png.txt", false}, {"*.*", "README", true},
      {"*", "README", true},         {"*", "", true},               {"a*c", "abbbc", true},
      {"a*c", "abcb", false},        {"*aab", "aaab", true},        {"?", "?", true},
      {"?", "a", false},             {"", "", true},                {"", "a", false},
      {"a*b*c", "axxbyyc", true},    {"a*b*c", "axxbyy", false},    {"*.bmp", "b.bmp", true},
      {"*.bmp", "c.txt", false},     {"**a", "ba", true},           {"A*", "abc", true},
      {"a.*", "a.", true},           {"*.*", "", true},             {"ab", "abc", false},
      {"\xc4*", "\xe4x", false},  // only A to Z are folded
  };
  // "?" matches only itself, "*.*" also matches names with no dot or no characters, and "*aab" on
  // "aaab" needs the star to retry after a partial match.
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileNameCompare, IgnoresCaseOfAsciiLettersOnly) {
  EXPECT_EQ(FileNameCompare(DynString("ABC"), DynString("abc")), 0);
  // This means letters compare as lower case: '_' is 0x5F, below 'a' at 0x61 but above 'A' at
  // 0x41.
  EXPECT_LT(FileNameCompare(DynString("a_b"), DynString("aab")), 0);  // "_" before the letters
  EXPECT_GT(FileNameCompare(DynString("b"), DynString("A")), 0);
  EXPECT_LT(FileNameCompare(DynString("ab"), DynString("abc")), 0);
  DynString path("a\\b\\c");
  PathToSlashes(path);
  EXPECT_STREQ(path.data, "a/b/c");
}

}  // namespace
