/*
 * Exercises the error log through its public calls, with the log file removed from the test's
 * temporary folder before and after each test. The tests check how the path follows TMPDIR and how
 * texts are appended. They also check what happens when the file is deleted, held open,
 * unreachable or replaced by a symbolic link.
 */
#include "runtime/log_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runtime/files/file_stream.h"
#include "tests/support/test_files.h"

namespace {

class Log : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestTempDir();
    // The expected path joins the folder and the log name with exactly one slash, whether or not
    // the folder already ends in one.
    path_ = dir_ + (dir_.back() == '/' ? "" : "/") + "ErrorLog.txt";
    unlink(path_.c_str());
  }
  void TearDown() override { unlink(path_.c_str()); }
  std::string dir_, path_;
};

TEST_F(Log, PathFollowsTheTemporaryFolder) {
  EXPECT_EQ(std::string(LogFilePath().c_str()), path_);
  std::string saved = dir_;
  // The expectation shows backslashes turned into slashes and the trailing separator not doubled.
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
  ASSERT_TRUE(PathExists(path_));  // an empty text creates the file
  EXPECT_EQ(ReadFileBytes(path_), "");
  LogAppend("sorv init\n");
  // A null text is written as the letters NULL, while the empty text after it adds nothing.
  LogAppend(nullptr);
  LogAppend("");
  LogAppend("Init Finalized\n");
  EXPECT_EQ(ReadFileBytes(path_), "sorv init\nNULLInit Finalized\n");
}

TEST_F(Log, RecreatedAtEachStart) {
  LogAppend("first run\n");
  LogDeleteFile();
  EXPECT_FALSE(PathExists(path_));
  LogAppend("second run\n");
  EXPECT_EQ(ReadFileBytes(path_), "second run\n");
}

TEST_F(Log, TextIsDroppedWhileTheFileIsHeld) {
  LogAppend("kept\n");
  FileStream holder;
  ASSERT_TRUE(StreamOpen(holder, path_.c_str()));
  // This text is dropped, not held back: it is missing even after the holder closes.
  LogAppend("lost\n");
  StreamClose(holder);
  LogAppend("again\n");
  EXPECT_EQ(ReadFileBytes(path_), "kept\nagain\n");
}

TEST_F(Log, MissingFolderDropsTheText) {
  std::string saved = dir_;
  setenv("TMPDIR", (dir_ + "/no/such/folder").c_str(), 1);
  LogAppend("nowhere\n");
  setenv("TMPDIR", saved.c_str(), 1);
  EXPECT_FALSE(PathExists(dir_ + "/no"));
}

TEST_F(Log, SymbolicLinkAtTheLogNameIsNotFollowed) {
  std::string target = dir_ + "/elsewhere.txt";
  WriteFileBytes(target, "precious");
  ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
  LogAppend("attack\n");
  // The link's target keeps its content, so the append did not write through the link.
  EXPECT_EQ(ReadFileBytes(target), "precious");
}

}  // namespace
