// A stripped copy of this test program with an archive appended, run as a
// child process, reads archive-only files through a channel and FileCopy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/system/system.h"
#include "runtime/files/file_channels.h"
#include "runtime/files/file_system.h"
#include "runtime/files/pack_archive.h"
#include "tests/runtime/files/archive_builder.h"
#include "tests/runtime/temp_files.h"

namespace {

// Set only in the child's environment: the parent test skips when it is present, and the child
// test skips when it is absent.
const char* kChildVariable = "VT_PROGRAM_ARCHIVE_CHILD";

// 1500 bytes with 8 at every ninth position and 0 to 2 elsewhere; the parent packs them and the
// child compares what it reads.
std::string LevelBytes() {
  std::string level;
  for (int i = 0; i < 1500; ++i) level.push_back(char(i % 9 == 0 ? 8 : i % 3));
  return level;
}

const char kNotes[] = "notes kept in the program's own file\r\n";

TEST(ProgramArchive, StrippedProgramReadsItsOwnArchive) {
  if (std::getenv(kChildVariable)) GTEST_SKIP();
  std::string copy = TempPath("program");
  WriteFileBytes(copy, ReadFileBytes("/proc/self/exe"));
  ASSERT_EQ(chmod(copy.c_str(), 0755), 0);
  // The program is stripped first, and the archive is then appended to the stripped bytes.
  ASSERT_EQ(std::system(("strip " + copy).c_str()), 0);
  std::string stripped = ReadFileBytes(copy);
  WriteFileBytes(copy, BuildArchive(stripped, {{"1.dat", LevelBytes()}, {"notes.txt", kNotes}}));
  std::string out = TempPath("child.txt");
  // The child runs in the temporary directory with only the child test selected; success is read
  // from gtest's pass line in its log and from the file it copied there.
  std::string command = "cd " + TempDir() + " && " + kChildVariable + "=1 " + copy +
                        " --gtest_filter=ProgramArchive.ChildReadsEntries > " + out + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::string log = ReadFileBytes(out);
  EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;
  EXPECT_EQ(ReadFileBytes(TempPath("copied.txt")), kNotes);
}

TEST(ProgramArchive, ChildReadsEntries) {
  if (!std::getenv(kChildVariable)) GTEST_SKIP();
  DynString self(PlatProgramPath().c_str());
  PackCreateRecords();
  PackResetRecords(self, self);
  // No disk file has this name, yet the channel open below still finds the entry in the archive.
  EXPECT_EQ(FileExists(DynString("data/1.dat")), 0);
  ASSERT_EQ(ChannelOpen(1, DynString("data/1.dat"), 1), 1);
  std::string level;
  for (int i = 0; i < 1500; ++i) {
    int32_t v = 0;
    ChannelReadInt8(1, v);
    level.push_back(char(v));
  }
  EXPECT_TRUE(ChannelAtEnd(1));
  ChannelClose(1);
  EXPECT_EQ(level, LevelBytes());
  // A different folder, backslashes and upper case still find notes.txt.
  EXPECT_TRUE(FileCopy(DynString("Media\\NOTES.TXT"), DynString("copied.txt")));
  PackReleaseRecords();
}

}  // namespace
