#include "runtime/files/text_line_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "runtime/engine_end.h"
#include "runtime/engine_state.h"
#include "runtime/files/pack_archive.h"
#include "tests/runtime/files/archive_builder.h"
#include "tests/runtime/temp_files.h"
#include "tests/support/child_process.h"

namespace {

std::string Get(const char* name, double n) {
  DynString out("unchanged");
  LineCacheGetText(DynString(name), n, out);
  return out.data;
}

int32_t LastError() { return Engine().lastErrorCode; }

class LineCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(chdir(TempDir().c_str()), 0); }
};

TEST_F(LineCacheTest, ReadsLinesByNumber) {
  WriteFileBytes("abc.txt", "a\r\nb\nc");
  EXPECT_EQ(Get("abc.txt", 0), "a");
  EXPECT_EQ(Get("abc.txt", 2), "c");
  EXPECT_EQ(Get("abc.txt", 2.9), "c");  // truncated toward zero
  EXPECT_EQ(Get("abc.txt", 3), "NO_DATA");
  EXPECT_EQ(Get("abc.txt", 255), "NO_DATA");
  EXPECT_EQ(LastError(), 0);
  EXPECT_EQ(Get("abc.txt", 256), "NO_DATA");
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(Get("abc.txt", -1), "NO_DATA");
  WriteFileBytes("blank.txt", "   \n\t\t\n42 apples\n-2.5\n");
  EXPECT_EQ(Get("blank.txt", 0), "   ");
  EXPECT_EQ(Get("blank.txt", 1), "NO_DATA");
  int32_t i = -1;
  double d = -1;
  LineCacheGetInt(DynString("blank.txt"), 2, i);
  LineCacheGetNumber(DynString("blank.txt"), 3, d);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(d, -2.5);
  LineCacheGetInt(DynString("blank.txt"), 1, i);
  EXPECT_EQ(i, 0);  // "NO_DATA" reads as 0
  // A name that resolves nowhere changes nothing and reports nothing.
  LineCacheGetInt(DynString("missing.txt"), 0, i);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(Get("missing.txt", 0), "unchanged");
  EXPECT_EQ(LastError(), 0);
}

TEST_F(LineCacheTest, SettingALineOfAMissingFileCreatesItAtTheNextSwitch) {
  LineCacheSetText(DynString("new.txt"), 5, DynString("five"));
  EXPECT_EQ(LastError(), 3);  // the file did not exist yet
  EXPECT_NE(access("new.txt", F_OK), 0);
  DynString held;
  LineCacheGet("new.txt", 5, held);  // held: no disk access
  EXPECT_STREQ(held.data, "five");
  EXPECT_EQ(Get("new.txt", 5), "unchanged");  // the getter command finds no such file yet
  WriteFileBytes("other.txt", "x\n");
  EXPECT_EQ(Get("other.txt", 0), "x");
  EXPECT_EQ(ReadFileBytes("new.txt"), "\r\n\r\n\r\n\r\n\r\nfive\r\n");
  LineCacheSetNumber(DynString("other.txt"), 1, 0.25);
  LineCacheSetNumber(DynString("other.txt"), 2, 3.0);
  EXPECT_EQ(LineCacheSet("other.txt", 300, DynString("x")), 7);
  LineCacheSelect(LineCache(), nullptr);
  EXPECT_EQ(ReadFileBytes("other.txt"), "x\r\n0.25\r\n3\r\n");
}

TEST_F(LineCacheTest, DifferentSpellingsAreDifferentFiles) {
  WriteFileBytes("a.txt", "one\n");
  EXPECT_EQ(Get("a.txt", 0), "one");
  LineCacheSetText(DynString("a.txt"), 0, DynString("two"));
  EXPECT_EQ(Get("./a.txt", 0), "two");  // the switch wrote it back first
  EXPECT_EQ(ReadFileBytes("a.txt"), "two\r\n");
}

TEST_F(LineCacheTest, AFileOf300LinesKeepsAllAfterAChange) {
  std::string text, expected;
  for (int i = 0; i < 300; ++i) {
    text += "line " + std::to_string(i) + "\n";
    expected += (i == 5 ? std::string("changed") : "line " + std::to_string(i)) + (i < 256 ? "\r\n" : "\n");
  }
  WriteFileBytes("big.txt", text);
  EXPECT_EQ(Get("big.txt", 255), "line 255");
  LineCacheSetText(DynString("big.txt"), 5, DynString("changed"));
  LineCacheSelect(LineCache(), nullptr);
  EXPECT_EQ(ReadFileBytes("big.txt"), expected);
}

TEST_F(LineCacheTest, LongLinesStayWhole) {
  std::string longLine(3000, 'L');
  for (size_t k = 0; k < longLine.size(); k += 7) longLine[k] = char('a' + k % 26);
  WriteFileBytes("long.txt", "first\n" + longLine + "\nlast\n");
  EXPECT_EQ(Get("long.txt", 1), longLine.substr(0, 1024));
  EXPECT_EQ(Get("long.txt", 2), longLine.substr(1024, 1024));
  LineCacheSetText(DynString("long.txt"), 0, DynString("FIRST"));
  LineCacheSelect(LineCache(), nullptr);
  EXPECT_EQ(ReadFileBytes("long.txt"), "FIRST\r\n" + longLine + "\r\nlast\r\n");
  // A text of more than 1023 bytes keeps its first 1023.
  LineCacheSetText(DynString("long.txt"), 0, DynString(std::string(2000, 'z').c_str()));
  EXPECT_EQ(Get("long.txt", 0), std::string(1023, 'z'));
}

// Zero bytes inside a line end its text, not its slot: a long line whose
// second piece starts with zero bytes still goes on in the next slot, and
// the write-back keeps every byte, so no line after it moves.
TEST_F(LineCacheTest, ZeroBytesInALongLineKeepEveryLineInPlace) {
  std::string longLine(2800, 'L');
  longLine.replace(1023, 4, std::string("\x01\0\0\xff", 4));
  longLine[1500] = '\0';
  const std::string after = "short\0tail";
  WriteFileBytes("zero.txt", "first\n" + longLine + "\n" + after + "\nlast\n");
  const std::string lastBefore = Get("zero.txt", 5);
  EXPECT_EQ(lastBefore, "last");
  LineCacheSetText(DynString("zero.txt"), 0, DynString("FIRST"));
  LineCacheSelect(LineCache(), nullptr);  // written back
  EXPECT_EQ(ReadFileBytes("zero.txt"), "FIRST\r\n" + longLine + "\r\n" + after + "\r\nlast\r\n");
  EXPECT_EQ(Get("zero.txt", 4), "short");
  EXPECT_EQ(Get("zero.txt", 5), "last");
}

// A line of exactly 1024 bytes fills its slot; its line end, directly
// after, ends it. Loading and writing back agree, and a set line stays where
// it was set.
TEST_F(LineCacheTest, ALineThatFillsItsSlotEndsAtItsLineEnd) {
  const std::string full(1024, 'b');
  for (const char* lineEnd : {"\r\n", "\n"}) {
    WriteFileBytes("full.txt", "a" + std::string(lineEnd) + full + lineEnd + "x" + lineEnd);
    ASSERT_EQ(ReadFileBytes("full.txt").size(), std::string(lineEnd).size() == 2 ? 1032u : 1029u);
    EXPECT_EQ(Get("full.txt", 1), full);
    EXPECT_EQ(Get("full.txt", 2), "x") << lineEnd;
    LineCacheSetText(DynString("full.txt"), 2, DynString("set"));
    LineCacheSelect(LineCache(), nullptr);  // written back
    EXPECT_EQ(Get("full.txt", 2), "set") << lineEnd;
    EXPECT_EQ(Get("full.txt", 3), "NO_DATA") << lineEnd;
    LineCacheSelect(LineCache(), nullptr);
    EXPECT_EQ(ReadFileBytes("full.txt"), "a\r\n" + full + "\r\nset\r\n");
  }
  // A text holding a line feed keeps what stands before it.
  LineCacheSetText(DynString("full.txt"), 0, DynString("one\ntwo"));
  LineCacheSelect(LineCache(), nullptr);
  EXPECT_EQ(Get("full.txt", 0), "one");
  EXPECT_EQ(Get("full.txt", 2), "set");
}

TEST_F(LineCacheTest, ArchiveAndMemoryFilesAreReadNeverWritten) {
  std::string program = TempPath("program.bin");
  WriteFileBytes(program, BuildArchive("p", {{"packed.txt", "p0\np1\n"}}));
  PackResetRecords(DynString(program.c_str()), DynString(program.c_str()));
  EXPECT_EQ(Get("data/packed.txt", 1), "p1");
  EXPECT_EQ(Get("data/packed.txt", 0), "p0");
  PackReleaseRecords();
}

TEST_F(LineCacheTest, AFailedLoadKeepsTheNameWithNoLines) {
  mkdir("folder.txt", 0700);
  DynString out;
  EXPECT_EQ(LineCacheGet("folder.txt", 0, out), 3);
  EXPECT_STREQ(out.data, "NO_FILE");
  EXPECT_EQ(LineCacheGet("folder.txt", 0, out), 0);
  EXPECT_STREQ(out.data, "NO_DATA");
}

TEST_F(LineCacheTest, ExitWritesBackToThePathTakenAtSelection) {
  WriteFileBytes("exit.txt", "a\nb");
  mkdir("elsewhere", 0700);
  ChildResult r = RunInChild([] {
    LineCacheSetText(DynString("exit.txt"), 0, DynString("A"));
    if (chdir("elsewhere") != 0) return;
    EngineEnd();
  });
  EXPECT_EQ(r.out, "exit\n");
  EXPECT_EQ(ReadFileBytes("exit.txt"), "A\r\nb\r\n");
  EXPECT_NE(access("elsewhere/exit.txt", F_OK), 0);
}

}  // namespace
