/*
 * Tests the file and folder commands that report through the engine's last error code. They cover
 * existence checks, folder creation and the current folder, copying and sizing with their
 * failures, modification time as text, and folder listing, each run from the temporary folder set
 * with chdir. Memory-file names and archive entries are mixed in to show which commands reach
 * them.
 */
#include "runtime/files/file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <csignal>
#include <cstdlib>
#include <ctime>

#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/memory_file.h"
#include "runtime/files/pack_archive.h"
#include "tests/runtime/files/archive_builder.h"
#include "tests/runtime/temp_files.h"
#include "tests/support/child_process.h"

namespace {

// The error code the commands leave in the engine state.
int32_t LastError() { return Engine().lastErrorCode; }

TEST(FileSystem, ExistenceAndCreation) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  WriteFileBytes("f.txt", "x");
  EXPECT_EQ(FileExists(DynString("f.txt")), 1);
  EXPECT_EQ(FileExists(DynString("mem://  whatever")), 1);
  EXPECT_EQ(FileExists(DynString(TempDir().c_str())), 0);
  EXPECT_EQ(FileExists(DynString("nothing")), 0);
  EXPECT_EQ(FolderExists(DynString(TempDir().c_str())), 1);
  EXPECT_EQ(FolderExists(DynString("f.txt")), 0);
  // Creating succeeds only once, needs the parent to exist, and takes a backslash as separator.
  EXPECT_EQ(FolderCreate(DynString("Media")), 1);
  EXPECT_EQ(FolderCreate(DynString("Media")), 0);
  EXPECT_EQ(FolderCreate(DynString("no/such/parent")), 0);
  EXPECT_EQ(FolderCreate(DynString("Media\\sub")), 1);
  EXPECT_EQ(FolderExists(DynString("Media/sub")), 1);
  // An archive entry is no file on disk.
  std::string program = TempPath("program.bin");
  WriteFileBytes(program, BuildArchive("p", {{"packed.txt", "x"}}));
  PackResetRecords(DynString(program.c_str()), DynString(program.c_str()));
  EXPECT_EQ(FileExists(DynString("packed.txt")), 0);
  PackReleaseRecords();
}

TEST(FileSystem, CurrentFolder) {
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_STREQ(FolderCurrent().data, "/");
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  mkdir("Media", 0700);
  mkdir("Media/sub", 0700);
  DynString folder("Media/sub");
  EXPECT_EQ(FolderSetCurrent(folder), 1.0);
  // The name passed in is rewritten with backslashes, and FolderCurrent ends with a slash except
  // at the root.
  EXPECT_STREQ(folder.data, "Media\\sub");
  DynString current = FolderCurrent();
  char real[4096];
  // realpath resolves any links in the temporary path so it compares with the folder the system
  // reports.
  ASSERT_NE(realpath(TempDir().c_str(), real), nullptr);
  EXPECT_EQ(std::string(current.data), std::string(real) + "/Media/sub/");
  // A code is reported first so the 0 after a successful change shows the call cleared it; a
  // failed change leaves 3.
  ErrorReport(7);
  DynString back("../..");
  EXPECT_EQ(FolderSetCurrent(back), 1.0);
  EXPECT_EQ(LastError(), 0);
  DynString missing("not/there");
  EXPECT_EQ(FolderSetCurrent(missing), 0.0);
  EXPECT_EQ(LastError(), 3);
}

TEST(FileSystem, CopySizeAndTheirFailures) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  std::string big;
  // 10000 varied bytes, so a copy that drops or reorders any part shows.
  for (int i = 0; i < 10000; ++i) big.push_back(char(i * 31));
  WriteFileBytes("big.bin", big);
  EXPECT_TRUE(FileCopy(DynString("big.bin"), DynString("copy.bin")));
  EXPECT_EQ(ReadFileBytes("copy.bin"), big);
  EXPECT_EQ(FileSize(DynString("copy.bin")), 10000);
  WriteFileBytes("empty.bin", "");
  EXPECT_TRUE(FileCopy(DynString("empty.bin"), DynString("empty2.bin")));
  EXPECT_EQ(ReadFileBytes("empty2.bin"), "");
  static const char bytes[] = "memory bytes";
  DynString memory = MemoryFileRegister(bytes, 12);
  // A registered memory file can be the source, and FileSize reports its 12 registered bytes.
  EXPECT_TRUE(FileCopy(memory, DynString("mem.bin")));
  EXPECT_EQ(ReadFileBytes("mem.bin"), "memory bytes");
  EXPECT_EQ(FileSize(memory), 12);
  // A source that resolves nowhere: nothing, no code.
  ErrorReport(7);
  EXPECT_FALSE(FileCopy(DynString("missing"), DynString("out.bin")));
  EXPECT_EQ(LastError(), 0);
  EXPECT_NE(access("out.bin", F_OK), 0);
  // A memory name as destination fails with code 3.
  EXPECT_FALSE(FileCopy(DynString("big.bin"), memory));
  EXPECT_EQ(LastError(), 3);
  // Copying a file onto itself leaves it whole.
  EXPECT_FALSE(FileCopy(DynString("big.bin"), DynString("big.bin")));
  EXPECT_EQ(ReadFileBytes("big.bin"), big);
  // FileSize gives 0 for a missing file, with code 3, and 0 for a folder.
  EXPECT_EQ(FileSize(DynString("missing")), 0);
  EXPECT_EQ(LastError(), 3);
  EXPECT_EQ(FileSize(DynString(TempDir().c_str())), 0);
  MemoryFileUnregister(bytes);
}

TEST(FileSystem, CopyThatFailsMidwayRemovesTheDestination) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  WriteFileBytes("big.bin", std::string(20000, 'q'));
  ChildResult r = RunInChild([] {
    // Files may grow to 8192 bytes only: the third block's write fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{8192, 8192};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool copied = FileCopy(DynString("big.bin"), DynString("cut.bin"));
    std::printf("copied %d error %d exists %d\n", copied, LastError(), access("cut.bin", F_OK) == 0);
  });
  // The child must report code 3, return false and leave no cut.bin behind.
  EXPECT_EQ(r.out, "error: 3\ncopied 0 error 3 exists 0\n");
}

TEST(FileSystem, FileTimeText) {
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  // UTC makes the text independent of the machine's time zone.
  setenv("TZ", "UTC", 1);
  tzset();
  WriteFileBytes("t.txt", "x");
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {1000000000, "2001-09-09 01:46:40"},
      {0x7FFFFFFF, "2038-01-19 03:14:07"},
      {0, ""},
      {-5, ""},
      {int64_t(0x80000000), ""},
  };
  // Times of 0, below 0 or past 0x7FFFFFFF give empty text and code 3; the others give code 0.
  for (const Case& c : cases) {
    utimbuf times{time_t(c.seconds), time_t(c.seconds)};
    ASSERT_EQ(utime("t.txt", &times), 0);
    EXPECT_STREQ(FileTimeText(DynString("t.txt")).data, c.text) << c.seconds;
    EXPECT_EQ(LastError(), c.text[0] ? 0 : 3);
  }
  mkdir("folder", 0700);
  EXPECT_STREQ(FileTimeText(DynString("folder")).data, "");
  EXPECT_EQ(LastError(), 3);
  EXPECT_STREQ(FileTimeText(DynString("mem://       1.       1")).data, "");
  // A file a stream holds cannot be opened for its time.
  utimbuf times{1000000000, 1000000000};
  utime("t.txt", &times);
  FileStream held;
  ASSERT_TRUE(StreamOpen(held, "t.txt"));
  EXPECT_STREQ(FileTimeText(DynString("t.txt")).data, "");
  StreamClose(held);
  EXPECT_STREQ(FileTimeText(DynString("t.txt")).data, "2001-09-09 01:46:40");
}

TEST(FileSystem, FolderListPutsFoldersFirstThenMatchingFiles) {
  std::string dir = TempPath("list");
  mkdir(dir.c_str(), 0700);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  for (const char* f : {"b.bmp", "A.BMP", "c.txt", "_x.bmp"}) WriteFileBytes(f, "");
  mkdir("Data", 0700);
  mkdir("z.bmp", 0700);
  DynArray<DynString> names;
  // The result is the folder count times 65536 plus the matching file count: ".", "..", Data and
  // z.bmp are 4 folders, listed whatever the pattern, and three of the four files end in .bmp.
  EXPECT_EQ(FolderList(DynString("*.bmp"), names), 4 * 65536 + 3);
  std::vector<std::string> got;
  for (int32_t i = 0; i < names.size1; ++i) got.push_back(names(i).data);
  // Folders come first, then files sorted ignoring case with '_' ahead of letters.
  EXPECT_EQ(got, (std::vector<std::string>{".", "..", "Data", "z.bmp", "_x.bmp", "A.BMP", "b.bmp"}));
  EXPECT_EQ(FolderList(DynString("*.*"), names), 4 * 65536 + 4);
  EXPECT_EQ(FolderList(DynString("nothing"), names), 4 * 65536);
  // A folder that can no longer be read lists nothing.
  ASSERT_EQ(rmdir("Data"), 0);
  ASSERT_EQ(rmdir("z.bmp"), 0);
  for (const char* f : {"b.bmp", "A.BMP", "c.txt", "_x.bmp"}) unlink(f);
  ASSERT_EQ(rmdir(dir.c_str()), 0);
  // With the current folder deleted, both the list and the count are empty.
  EXPECT_EQ(FolderList(DynString("*"), names), 0);
  EXPECT_EQ(names.size1, 0);
}

}  // namespace
