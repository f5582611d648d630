/*
 * Checks console reading and writing inside child processes, whose standard input is replaced by a
 * temporary file and whose output and error streams are captured.
 */
#include "runtime/system/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace {

// Feeds input to standard input in a child and prints each line read in brackets.
std::string ReadLinesFrom(const std::string& input, int reads) {
  std::string path = TestTempDir() + "/console-input";
  WriteFileBytes(path, input);
  ChildResult r = RunInChild([&] {
    // If the file cannot become standard input, the child prints nothing.
    if (!std::freopen(path.c_str(), "rb", stdin)) return;
    for (int i = 0; i < reads; ++i) {
      DynString line = ConsoleReadLine();
      std::printf("[%s]", line.c_str());
    }
  });
  std::remove(path.c_str());
  return r.out;
}

TEST(Console, ReadLineDropsTheLineEnd) {
  // "\r\n" is removed like "\n", and the fifth read, past the end, gives an empty line.
  EXPECT_EQ(ReadLinesFrom("abc\ndef\r\n\nlast", 5), "[abc][def][][last][]");
}

TEST(Console, LongLineComesInPieces) {
  std::string longLine(5000, 'x');
  std::string out = ReadLinesFrom(longLine + "\n", 2);
  // 5000 characters come back as 4094, then the remaining 906.
  EXPECT_EQ(out, "[" + std::string(4094, 'x') + "][" + std::string(906, 'x') + "]");
}

TEST(Console, WriteStopsAtTheFirstZeroByte) {
  ChildResult r = RunInChild([] {
    DynString s = StrFromBytes("out\0hidden", 10);
    ConsoleWrite(s);
    ConsoleWriteError(StrFromCStr("err"));
    ConsoleOpen();
  });
  EXPECT_EQ(r.out, "out");
  EXPECT_EQ(r.err, "err");
}

}  // namespace
