// Writing files when the disk fills up or a close fails, and the permissions
// of new files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/files/files.h"
#include "platform/files/files_fake.h"
#include "platform/files/folders.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace {

class FileWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestTempDir() + "/writes";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
  }
  void TearDown() override { FileWriteFakeRemove(); }
  int Entries() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
  }
  std::string dir;
  FileWriteFake disk;
};

TEST_F(FileWrites, AFullDiskOrAFailedCloseIsAFailedWrite) {
  const std::string path = dir + "/f.bin";
  FileWriteFakeInstall(&disk);
  disk.spaceLeft = 4;
  PlatFileHandle h = PlatFileCreate(path.c_str());
  ASSERT_GT(h, 0);
  EXPECT_EQ(PlatFileWrite(h, "abcdef", 6), 4);
  EXPECT_EQ(PlatFileWrite(h, "gh", 2), -1);
  EXPECT_TRUE(PlatFileClose(h));
  disk.spaceLeft = INT64_MAX;
  disk.closeFails = true;
  h = PlatFileCreate(path.c_str());
  ASSERT_GT(h, 0);
  EXPECT_EQ(PlatFileWrite(h, "abcdef", 6), 6);
  EXPECT_FALSE(PlatFileClose(h));
  EXPECT_GT(PlatFileCreate(path.c_str()), 0) << "the handle is given up all the same";
}

// Replacing keeps the old file whole when any write or the close fails, and
// leaves no temporary file; a new file made where nothing stood is removed.
TEST_F(FileWrites, AFailedReplaceKeepsTheOldFile) {
  const std::string path = dir + "/keep.txt";
  const std::string fresh = dir + "/new.txt";
  struct Case {
    const char* what;
    int64_t spaceLeft;
    bool closeFails;
  } cases[] = {{"full after 700 bytes", 700, false}, {"full at once", 0, false}, {"close fails", INT64_MAX, true}};
  const std::string bytes(1500, 'n');
  for (const Case& c : cases) {
    WriteFileBytes(path, "old contents");
    disk = FileWriteFake{};
    disk.spaceLeft = c.spaceLeft;
    disk.closeFails = c.closeFails;
    FileWriteFakeInstall(&disk);
    EXPECT_FALSE(PlatFileWriteReplace(path.c_str(), bytes.data(), int64_t(bytes.size()))) << c.what;
    EXPECT_FALSE(PlatFileWriteNew(fresh.c_str(), bytes.data(), int64_t(bytes.size()))) << c.what;
    FileWriteFakeRemove();
    EXPECT_EQ(ReadFileBytes(path), "old contents") << c.what;
    EXPECT_FALSE(PathExists(fresh)) << c.what;
    EXPECT_EQ(Entries(), 1) << c.what;
  }
  EXPECT_TRUE(PlatFileWriteReplace(path.c_str(), bytes.data(), int64_t(bytes.size())));
  EXPECT_EQ(ReadFileBytes(path), bytes);
}

// A new file gets the permissions the umask allows, and the umask is never
// changed on the way: another thread's files keep theirs. The race is run in
// memory-backed folder where one is at hand, so that many rounds are quick.
TEST_F(FileWrites, NewFilesFollowTheUmaskWithoutChangingIt) {
  char shared[] = "/dev/shm/vt-umask-XXXXXX";
  const bool inMemory = mkdtemp(shared) != nullptr;
  const std::string raceDir = inMemory ? shared : dir;
  const std::string path = raceDir + "/made.txt";
  const std::string probe = raceDir + "/probe";
  const int rounds = inMemory ? 10000 : 300;
  ChildResult r = RunInChild([&] {
    umask(027);
    std::atomic<bool> done{false};
    std::atomic<int> wrongModes{0};
    std::thread other([&] {
      while (!done) {
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        struct stat st;
        if (fd >= 0 && fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0640) ++wrongModes;
        if (fd >= 0) close(fd);
        unlink(probe.c_str());
      }
    });
    int madeWrong = 0;
    for (int i = 0; i < rounds; ++i) {
      std::remove(path.c_str());
      PlatFileWriteReplace(path.c_str(), "x", 1);
      struct stat st;
      if (stat(path.c_str(), &st) != 0 || (st.st_mode & 0777) != 0640) ++madeWrong;
    }
    done = true;
    other.join();
    std::printf("made %d, other %d\n", madeWrong, wrongModes.load());
  });
  EXPECT_EQ(r.out, "made 0, other 0\n");
  if (inMemory) std::filesystem::remove_all(shared);
  // A replaced file keeps its own permissions.
  const std::string kept = dir + "/kept.txt";
  WriteFileBytes(kept, "old");
  chmod(kept.c_str(), 0600);
  ASSERT_TRUE(PlatFileWriteReplace(kept.c_str(), "new", 3));
  struct stat st;
  ASSERT_EQ(stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
