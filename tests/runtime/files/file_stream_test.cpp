/*
 * Exercises the file streams on disk files and on registered memory files side by side. Most tests
 * open the same bytes under both names from the Streams fixture, which closes the stream and
 * unregisters every memory buffer afterwards, and expect the two to agree except for short reads
 * and writes. Memory names carry the size and the address of the registered bytes, and only names
 * handed out by MemoryFileRegister open. The disk tests also pin down sharing, creation over
 * folders, appending and deletion.
 */
#include "runtime/files/file_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "runtime/files/memory_file.h"
#include "tests/support/test_files.h"

namespace {

// The same bytes as a disk file and as a registered memory file.
class Streams : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = TestTempDir(); }
  void TearDown() override {
    StreamClose(stream_);
    for (const std::string& b : memory_) MemoryFileUnregister(b.data());
  }
  std::string DiskName(const std::string& bytes, const char* leaf = "data.bin") {
    std::string path = dir_ + "/" + leaf;
    WriteFileBytes(path, bytes);
    return path;
  }
  // The bytes are copied into memory_ first so the registered address outlives this call and
  // TearDown can unregister by it.
  std::string MemoryName(const std::string& bytes) {
    memory_.push_back(bytes);
    DynString name = MemoryFileRegister(memory_.back().data(), static_cast<int64_t>(bytes.size()));
    return name.c_str();
  }
  // The disk name comes first, so each test runs on disk and then in memory.
  std::vector<std::string> Names(const std::string& bytes) { return {DiskName(bytes), MemoryName(bytes)}; }

  std::string dir_;
  std::deque<std::string> memory_;  // element addresses stay put
  FileStream stream_;
};

TEST_F(Streams, MemoryFileNames) {
  const void* fake = reinterpret_cast<const void*>(uintptr_t{0x4a3f20});
  DynString name = MemoryFileRegister(fake, 16);
  // The name is the size in hex right-aligned in 8 columns, a dot, then the address in hex: size
  // 16 becomes "10".
  EXPECT_STREQ(name.c_str(), "mem://      10.  4a3f20");
  ASSERT_TRUE(StreamOpen(stream_, name.c_str()));
  EXPECT_EQ(stream_.base, fake);
  EXPECT_EQ(stream_.size, 16);
  // A memory stream keeps the registered base and size and has no handle.
  EXPECT_EQ(stream_.handle, 0);
  EXPECT_EQ(StreamSize(stream_), 16);
  StreamClose(stream_);
  MemoryFileUnregister(fake);
  EXPECT_FALSE(StreamOpen(stream_, name.c_str()));  // no longer handed out

  char buffer[8] = "1234567";
  std::string real = MemoryName("abc");
  char expected[64];
  // For the 3-byte buffer the size field reads "       3", and %8lx prints the address at least 8
  // wide.
  std::snprintf(expected, sizeof expected, "mem://       3.%8lx", reinterpret_cast<unsigned long>(memory_.back().data()));
  EXPECT_EQ(real, expected);  // the address field grows to fit 64 bits
  const char* refused[] = {
      "mem://       3.  4a3f20",  // never handed out
      "mem://",
      "mem://zz.12",
  };
  for (const char* n : refused) EXPECT_FALSE(StreamOpen(stream_, n)) << n;
  std::string wrongSize = real;
  wrongSize[13] = '4';
  EXPECT_FALSE(StreamOpen(stream_, wrongSize.c_str()));
  // The prefix is matched case-sensitively.
  std::string upper = "MEM://" + real.substr(6);
  EXPECT_FALSE(StreamOpen(stream_, upper.c_str()));  // a disk name, and no such file
  ASSERT_TRUE(StreamOpen(stream_, real.c_str()));
  EXPECT_TRUE(StreamRead(stream_, buffer, 3));
  EXPECT_EQ(std::string(buffer, 3), "abc");

  // Memory files are read-only: creating or appending under their names fails.
  EXPECT_FALSE(StreamCreate(stream_, real.c_str()));
  EXPECT_FALSE(StreamAppend(stream_, real.c_str()));
  // Registration refuses a null base and a size of 2^31 bytes, returning an empty name.
  EXPECT_TRUE(MemoryFileRegister(nullptr, 4).empty());
  EXPECT_TRUE(MemoryFileRegister(buffer, int64_t{1} << 31).empty());
}

TEST_F(Streams, OverlongNamesReadAsMissing) {
  // A name of more than 1100 characters must fail to open, create or append, as if the file were
  // missing.
  std::string longName = dir_ + "/" + std::string(1100, 'n');
  EXPECT_FALSE(StreamOpen(stream_, longName.c_str()));
  EXPECT_FALSE(StreamCreate(stream_, longName.c_str()));
  EXPECT_FALSE(StreamAppend(stream_, longName.c_str()));
  // Trailing spaces after a valid memory name also make it too long.
  std::string longMemory = MemoryName("abcd") + std::string(1100, ' ');
  EXPECT_FALSE(StreamOpen(stream_, longMemory.c_str()));
  EXPECT_FALSE(StreamOpen(stream_, ""));
  EXPECT_FALSE(StreamOpen(stream_, nullptr));
}

TEST_F(Streams, MemoryReadsAtAndPastTheEnd) {
  ASSERT_TRUE(StreamOpen(stream_, MemoryName("0123456789abcdef").c_str()));
  char buffer[16] = {};
  StreamSeek(stream_, 12);
  EXPECT_TRUE(StreamRead(stream_, buffer, 10));  // copies what remains
  EXPECT_EQ(std::string(buffer, 4), "cdef");
  // The position stops at the end, 16, not at 12 + 10.
  EXPECT_EQ(stream_.position, 16);
  EXPECT_TRUE(StreamRead(stream_, buffer, 5));  // at the end: nothing, but fine
  EXPECT_EQ(stream_.position, 16);
  // Reads past the end, before the start and at INT64_MAX, where position plus length would
  // overflow, all fail; a failed read leaves a negative position as it was.
  StreamSeek(stream_, 20);
  EXPECT_FALSE(StreamRead(stream_, buffer, 1));
  StreamSeek(stream_, -1);
  EXPECT_FALSE(StreamRead(stream_, buffer, 1));
  EXPECT_EQ(stream_.position, -1);
  StreamSeek(stream_, INT64_MAX);
  EXPECT_FALSE(StreamRead(stream_, buffer, 16));
}

TEST_F(Streams, DiskReadsAtAndPastTheEnd) {
  ASSERT_TRUE(StreamOpen(stream_, DiskName("0123456789abcdef").c_str()));
  EXPECT_EQ(stream_.size, 16);
  char buffer[16] = {};
  StreamSeek(stream_, 12);
  // Unlike memory, a short disk read fails, yet the position still moves the full 10 bytes, to 22.
  EXPECT_FALSE(StreamRead(stream_, buffer, 10));
  EXPECT_EQ(stream_.position, 22);
  StreamSeek(stream_, 4);
  EXPECT_TRUE(StreamRead(stream_, buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "4567");
  EXPECT_TRUE(StreamRead(stream_, buffer, 0));
  StreamSeek(stream_, -3);  // refused by the platform; the read must not fall back on the old pointer
  EXPECT_FALSE(StreamRead(stream_, buffer, 2));
  StreamSeek(stream_, INT64_MAX);
  EXPECT_FALSE(StreamRead(stream_, buffer, 16));
}

TEST_F(Streams, ReadInt32IsLittleEndian) {
  for (const std::string& name : Names(std::string("\x01\x02\x03\x04\x05\x06", 6))) {
    ASSERT_TRUE(StreamOpen(stream_, name.c_str()));
    int32_t v = 0;
    EXPECT_TRUE(StreamReadInt32(stream_, v));
    // The first four bytes 01 02 03 04 read little-endian as 0x04030201.
    EXPECT_EQ(v, 0x04030201);
    v = 0x11223344;
    bool ok = StreamReadInt32(stream_, v);
    // Only the memory stream has a base, which tells the two names apart; with two bytes left,
    // memory copies 05 06 into the low bytes while disk fails.
    if (stream_.base) {
      EXPECT_TRUE(ok);  // two bytes copied, the upper two kept
      EXPECT_EQ(v, 0x11220605);
    } else {
      EXPECT_FALSE(ok);
    }
  }
}

// Reads every line (maximum per call) until a read fails.
std::vector<std::string> ReadLines(FileStream& s, int32_t maximum) {
  // The buffer has 8 spare '#' bytes past the maximum to catch overruns, and 1000 lines stop a
  // stream that never ends.
  std::vector<std::string> lines;
  std::vector<char> buffer(static_cast<size_t>(maximum) + 8, '#');
  while (StreamReadLine(s, buffer.data(), maximum)) {
    // Nothing is ever written at or past the maximum.
    for (size_t i = static_cast<size_t>(maximum); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#');
    lines.emplace_back(buffer.data());
    if (lines.size() > 1000) break;
  }
  return lines;
}

TEST_F(Streams, ReadLineFixtures) {
  const std::string line63(63, 'a');
  const std::string line64(64, 'b');
  const std::string line200(200, 'c');
  // CRLF and LF both end a line while a lone CR stays in the text; a maximum of n gives pieces of
  // n - 1 bytes, as "abcdefghij" with 5 gives abcd, efgh, ij, and a newline right after a full
  // piece adds no empty line.
  struct Case {
    std::string data;
    int32_t maximum;
    std::vector<std::string> lines;
  } cases[] = {
      {"abc\r\n\r\n\nxyz", 1024, {"abc", "", "", "xyz"}},
      {line63 + "\r\nnext\n", 1024, {line63, "next"}},
      {line64, 1024, {line64}},
      {line64 + "\n" + line64 + "\r\n", 1024, {line64, line64}},
      {"\n", 1024, {""}},
      {"", 1024, {}},
      {"one\rtwo\n", 1024, {"one\rtwo"}},
      {line200 + "\nz", 1024, {line200, "z"}},
      {"abcdefghij\n", 5, {"abcd", "efgh", "ij"}},
      {"abcd\n", 5, {"abcd"}},
      {"abcdefgh", 5, {"abcd", "efgh"}},
      {"abcdefgh", 4, {"abc", "def", "gh"}},
  };
  for (const Case& c : cases) {
    for (const std::string& name : Names(c.data)) {
      ASSERT_TRUE(StreamOpen(stream_, name.c_str()));
      EXPECT_EQ(ReadLines(stream_, c.maximum), c.lines) << name << " " << c.data;
      if (!c.data.empty() && c.data.back() != '\n') {
        // Without a final newline the last read leaves the position one past the end: "abcdefgh"
        // has 8 bytes and ends at 9.
        EXPECT_EQ(stream_.position, static_cast<int64_t>(c.data.size()) + 1) << name;
      }
      StreamClose(stream_);
    }
  }
}

TEST_F(Streams, ReadLineEdges) {
  for (const std::string& name : Names("line one\nline two\n")) {
    ASSERT_TRUE(StreamOpen(stream_, name.c_str()));
    char buffer[32] = "untouched";
    // A maximum of 0 succeeds and writes nothing.
    EXPECT_TRUE(StreamReadLine(stream_, buffer, 0));
    EXPECT_STREQ(buffer, "untouched");
    ASSERT_TRUE(StreamReadLine(stream_, buffer, 32));
    // "line one\n" is 9 bytes, so the position lands right after its newline.
    EXPECT_EQ(stream_.position, 9);
    // The file pointer follows the line, so a plain read continues after it.
    char word[4];
    ASSERT_TRUE(StreamRead(stream_, word, 4));
    EXPECT_EQ(std::string(word, 4), "line");
    // Reading a line fails before the start, past the end and on a closed stream.
    StreamSeek(stream_, -2);
    EXPECT_FALSE(StreamReadLine(stream_, buffer, 32));
    StreamSeek(stream_, 400);
    EXPECT_FALSE(StreamReadLine(stream_, buffer, 32));
    StreamClose(stream_);
    EXPECT_FALSE(StreamReadLine(stream_, buffer, 32));
  }
}

TEST_F(Streams, CreateWriteAndSize) {
  std::string path = dir_ + "/out.bin";
  ASSERT_TRUE(StreamCreate(stream_, path.c_str()));
  EXPECT_EQ(stream_.size, 0);
  // Writing grows the size StreamSize reports but leaves the position field at 0; the seek to 1
  // then overwrites the second byte.
  EXPECT_TRUE(StreamWrite(stream_, "hello", 5));
  EXPECT_EQ(StreamSize(stream_), 5);
  EXPECT_EQ(stream_.position, 0);
  StreamSeek(stream_, 1);
  EXPECT_TRUE(StreamWrite(stream_, "E", 1));
  StreamClose(stream_);
  EXPECT_EQ(ReadFileBytes(path), "hEllo");

  ASSERT_TRUE(StreamCreate(stream_, path.c_str()));  // replaces the old file
  StreamClose(stream_);
  EXPECT_EQ(ReadFileBytes(path), "");

  // A closed stream accepts a zero-byte write and refuses one byte; a memory stream refuses writes
  // as well.
  EXPECT_TRUE(StreamWrite(stream_, "x", 0));
  EXPECT_FALSE(StreamWrite(stream_, "x", 1));
  EXPECT_EQ(StreamSize(stream_), 0);
  ASSERT_TRUE(StreamOpen(stream_, MemoryName("abc").c_str()));
  EXPECT_FALSE(StreamWrite(stream_, "x", 1));
}

TEST_F(Streams, CreateOverAFolder) {
  std::string empty = dir_ + "/empty";
  ASSERT_EQ(mkdir(empty.c_str(), 0755), 0);
  // An empty folder of the name is replaced by a regular file; a folder with contents is refused
  // and its file kept.
  ASSERT_TRUE(StreamCreate(stream_, empty.c_str()));
  StreamClose(stream_);
  struct stat st;
  ASSERT_EQ(stat(empty.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));

  std::string full = dir_ + "/full";
  ASSERT_EQ(mkdir(full.c_str(), 0755), 0);
  WriteFileBytes(full + "/inside", "x");
  EXPECT_FALSE(StreamCreate(stream_, full.c_str()));
  EXPECT_TRUE(PathExists(full + "/inside"));
  EXPECT_FALSE(StreamOpen(stream_, full.c_str()));  // a folder never opens as a file
}

TEST_F(Streams, AppendAtTheEnd) {
  std::string path = dir_ + "/append.txt";
  ASSERT_TRUE(StreamAppend(stream_, path.c_str()));  // created when missing
  EXPECT_TRUE(StreamWrite(stream_, "ab", 2));
  StreamClose(stream_);
  ASSERT_TRUE(StreamAppend(stream_, path.c_str()));
  // Append opens with size and position 0 even though the file holds two bytes, yet the write
  // lands at the end.
  EXPECT_EQ(stream_.size, 0);
  EXPECT_EQ(stream_.position, 0);
  EXPECT_TRUE(StreamWrite(stream_, "cd", 2));
  char c;
  EXPECT_FALSE(StreamRead(stream_, &c, 1));  // written only
  StreamClose(stream_);
  EXPECT_EQ(ReadFileBytes(path), "abcd");
}

TEST_F(Streams, FilesAreNotShared) {
  std::string path = DiskName("shared bytes");
  ASSERT_TRUE(StreamOpen(stream_, path.c_str()));
  FileStream other;
  // While one stream holds the file, no other stream may open, append to or create it, and
  // FileDelete leaves it alone.
  EXPECT_FALSE(StreamOpen(other, path.c_str()));
  EXPECT_FALSE(StreamAppend(other, path.c_str()));
  EXPECT_FALSE(StreamCreate(other, path.c_str()));
  FileDelete(path.c_str());
  EXPECT_EQ(ReadFileBytes(path), "shared bytes");  // neither emptied nor deleted
  StreamClose(stream_);
  EXPECT_TRUE(StreamOpen(other, path.c_str()));
  StreamClose(other);
}

TEST_F(Streams, OpenAfterOpenClosesTheFirst) {
  std::string a = DiskName("first", "a.txt");
  ASSERT_TRUE(StreamOpen(stream_, a.c_str()));
  ASSERT_TRUE(StreamOpen(stream_, MemoryName("second").c_str()));
  EXPECT_EQ(stream_.handle, 0);
  FileStream other;
  EXPECT_TRUE(StreamOpen(other, a.c_str()));  // released by the second open
  StreamClose(other);
  // A failed open leaves the stream with no base and size 0.
  EXPECT_FALSE(StreamOpen(stream_, (dir_ + "/missing").c_str()));
  EXPECT_EQ(stream_.base, nullptr);
  EXPECT_EQ(stream_.size, 0);
}

TEST_F(Streams, DeleteFilesAndEmptyFolders) {
  std::string file = DiskName("x", "gone.txt");
  FileDelete(file.c_str());
  EXPECT_FALSE(PathExists(file));
  FileDelete(file.c_str());  // missing: nothing happens

  std::string locked = DiskName("x", "locked.txt");
  // Mode 0444 makes the file read-only for the checks below.
  chmod(locked.c_str(), 0444);
  FileDelete(locked.c_str());
  EXPECT_TRUE(PathExists(locked));
  EXPECT_FALSE(StreamCreate(stream_, locked.c_str()));  // read-only: neither replaced
  EXPECT_FALSE(StreamAppend(stream_, locked.c_str()));  // nor written
  EXPECT_EQ(ReadFileBytes(locked), "x");
  EXPECT_TRUE(StreamOpen(stream_, locked.c_str()));
  StreamClose(stream_);

  std::string folder = dir_ + "/folder";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  WriteFileBytes(folder + "/f", "x");
  // A folder with a file inside is not removed; the file is unlinked afterwards so the later step
  // can remove the folder.
  FileDelete(folder.c_str());
  EXPECT_TRUE(PathExists(folder));
  unlink((folder + "/f").c_str());

  char saved[4096];
  // The working folder is saved and restored so later tests start where they expect.
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  char current[4096];
  ASSERT_NE(getcwd(current, sizeof current), nullptr);
  FileDelete(current);  // the current folder: stepped out of, then removed
  EXPECT_FALSE(PathExists(current));
  char after[4096];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  // After deleting the current folder the process stands in its parent.
  EXPECT_EQ(std::string(after) + "/folder", std::string(current));
  ASSERT_EQ(chdir(saved), 0);
}

TEST_F(Streams, BackslashesAreFolderSeparators) {
  std::string folder = dir_ + "/sub";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  WriteFileBytes(folder + "/file.txt", "inside");
  // The folder part is written with backslashes while the file was created with slashes.
  std::string name = dir_ + "\\sub\\file.txt";
  ASSERT_TRUE(StreamOpen(stream_, name.c_str()));
  char buffer[6];
  EXPECT_TRUE(StreamRead(stream_, buffer, 6));
  EXPECT_EQ(std::string(buffer, 6), "inside");
}

}  // namespace
