/*
 * Checks the file layer on disk. Handles come from a table whose rows are reused, and a file open
 * for writing can be neither opened again nor deleted. A closed or unknown handle fails with -1,
 * and a folder is refused wherever a file is expected. An open with kPlatFileFixedName refuses a
 * symbolic link that a plain open follows, and an exclusive create makes a 0600 file and refuses
 * any existing name. The current folder can be changed and restored.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/test_files.h"

namespace {

std::string Dir() { return TestTempDir(); }

TEST(PlatformFiles, HandlesAndSharing) {
  std::string path = Dir() + "/p.bin";
  PlatFileHandle w = PlatFileCreate(path.c_str());
  ASSERT_GT(w, 0);
  EXPECT_EQ(PlatFileWrite(w, "abcdef", 6), 6);
  EXPECT_EQ(PlatFileSize(w), 6);
  // While w is still open, opening, creating or deleting the same path all fail.
  EXPECT_EQ(PlatFileOpenRead(path.c_str()), 0);
  EXPECT_EQ(PlatFileCreate(path.c_str()), 0);
  EXPECT_FALSE(PlatFileDelete(path.c_str()));
  PlatFileClose(w);

  // A backslash as the separator still finds the file written above.
  PlatFileHandle r = PlatFileOpenRead((Dir() + "\\p.bin").c_str());
  ASSERT_GT(r, 0);
  EXPECT_EQ(r, w);  // rows are reused: handles stay small
  char buf[8];
  EXPECT_TRUE(PlatFileSeek(r, 4));
  // Seeking to 4 of 6 bytes leaves 2 to read, although 8 are asked for.
  EXPECT_EQ(PlatFileRead(r, buf, 8), 2);
  EXPECT_FALSE(PlatFileSeek(r, -1));
  EXPECT_EQ(PlatFileWrite(r, "x", 1), -1);
  PlatFileClose(r);
  EXPECT_EQ(PlatFileRead(r, buf, 1), -1);  // closed handle
  EXPECT_EQ(PlatFileRead(0, buf, 1), -1);
  // An unknown handle gives -1 rather than a size.
  EXPECT_EQ(PlatFileSize(12345), -1);
  EXPECT_TRUE(PlatFileDelete(path.c_str()));
}

TEST(PlatformFiles, FoldersAndLinks) {
  std::string folder = Dir() + "/f";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  EXPECT_EQ(PlatFileOpenRead(folder.c_str()), 0);
  EXPECT_EQ(PlatFileCreate(folder.c_str()), 0);
  EXPECT_EQ(PlatFileOpenAppend(folder.c_str()), 0);
  EXPECT_FALSE(PlatFileDelete(folder.c_str()));
  PlatPathInfo info = PlatPathQuery(folder.c_str());
  EXPECT_TRUE(info.exists && info.isFolder);
  EXPECT_FALSE(PlatPathQuery((folder + "/none").c_str()).exists);

  std::string target = Dir() + "/target";
  PlatFileClose(PlatFileCreate(target.c_str()));
  std::string link = Dir() + "/link";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  // With kPlatFileFixedName the link is refused; without it the link is followed to its target.
  EXPECT_EQ(PlatFileOpenAppend(link.c_str(), kPlatFileFixedName), 0);
  PlatFileHandle followed = PlatFileOpenAppend(link.c_str());
  EXPECT_GT(followed, 0);
  PlatFileClose(followed);

  PlatFileHandle fresh = PlatFileCreate((Dir() + "/fresh").c_str(), kPlatFileExclusive);
  ASSERT_GT(fresh, 0);
  PlatFileClose(fresh);
  struct stat st;
  ASSERT_EQ(stat((Dir() + "/fresh").c_str(), &st), 0);
  // An exclusive create gives owner-only permissions and refuses any name that already exists, the
  // link included.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(PlatFileCreate((Dir() + "/fresh").c_str(), kPlatFileExclusive), 0);
  EXPECT_EQ(PlatFileCreate(link.c_str(), kPlatFileExclusive), 0);

  // The current folder is saved first and restored before the folder is removed, so later tests
  // keep their working folder.
  std::string saved = PlatCurrentFolderGet();
  ASSERT_TRUE(PlatCurrentFolderSet(folder.c_str()));
  EXPECT_EQ(PlatCurrentFolderGet(), folder);
  EXPECT_FALSE(PlatCurrentFolderSet((folder + "/none").c_str()));
  ASSERT_TRUE(PlatCurrentFolderSet(saved.c_str()));
  EXPECT_TRUE(PlatFolderRemove(folder.c_str()));
}

}  // namespace
