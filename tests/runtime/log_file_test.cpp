#include "runtime/log_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/file_stream.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class Log : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    dir_ = tmp && *tmp ? tmp : "/tmp";
    path_ = dir_ + (dir_.back() == '/' ? "" : "/") + "ErrorLog.txt";
    unlink(path_.c_str());
  }
  void TearDown() override { unlink(path_.c_str()); }
  std::string dir_, path_;
};

TEST_F(Log, PathFollowsTheTemporaryFolder) {
  EXPECT_EQ(std::string(LogFilePath().c_str()), path_);
  std::string saved = dir_;
  setenv("TMPDIR", "C:\\Temp\\", 1);
  EXPECT_STREQ(LogFilePath().c_str(), "C:/Temp/ErrorLog.txt");
  setenv("TMPDIR", "/var/x", 1);
  EXPECT_STREQ(LogFilePath().c_str(), "/var/x/ErrorLog.txt");
  unsetenv("TMPDIR");
  EXPECT_STREQ(LogFilePath().c_str(), "/tmp/ErrorLog.txt");
  setenv("TMPDIR", saved.c_str(), 1);
}

TEST_F(Log, AppendsTextsAsTheyAre) {
  LogAppend("");
  ASSERT_TRUE(Exists(path_));  // an empty text creates the file
  EXPECT_EQ(ReadAll(path_), "");
  LogAppend("sorv init\n");
  LogAppend(nullptr);
  LogAppend("");
  LogAppend("Init Finalized\n");
  EXPECT_EQ(ReadAll(path_), "sorv init\nNULLInit Finalized\n");
}

TEST_F(Log, RecreatedAtEachStart) {
  LogAppend("first run\n");
  LogDeleteFile();
  EXPECT_FALSE(Exists(path_));
  LogAppend("second run\n");
  EXPECT_EQ(ReadAll(path_), "second run\n");
}

TEST_F(Log, TextIsDroppedWhileTheFileIsHeld) {
  LogAppend("kept\n");
  FileStream holder;
  ASSERT_TRUE(StreamOpen(holder, path_.c_str()));
  LogAppend("lost\n");
  StreamClose(holder);
  LogAppend("again\n");
  EXPECT_EQ(ReadAll(path_), "kept\nagain\n");
}

TEST_F(Log, MissingFolderDropsTheText) {
  std::string saved = dir_;
  setenv("TMPDIR", (dir_ + "/no/such/folder").c_str(), 1);
  LogAppend("nowhere\n");
  setenv("TMPDIR", saved.c_str(), 1);
  EXPECT_FALSE(Exists(dir_ + "/no"));
}

TEST_F(Log, SymbolicLinkAtTheLogNameIsNotFollowed) {
  std::string target = dir_ + "/elsewhere.txt";
  { std::ofstream(target) << "precious"; }
  ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
  LogAppend("attack\n");
  EXPECT_EQ(ReadAll(target), "precious");
}

}  // namespace
