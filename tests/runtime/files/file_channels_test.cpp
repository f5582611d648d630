/*
 * These tests cover numbered file channels opened for writing (mode 0), reading (1) or appending
 * (-1). They check little-endian typed values, lines ended by CR LF, seeks, and byte blocks
 * registered in memory and opened by name. Channels 0 to 7 exist: all eight can be open at once,
 * and higher numbers fail. An open failure sets the last error code and returns 0, while misusing
 * a channel reports a code and ends the program. Child processes check those cases by their output
 * and exit code.
 */
#include "runtime/files/file_channels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/files/files_fake.h"
#include "runtime/engine_state.h"
#include "runtime/files/memory_file.h"
#include "tests/runtime/temp_files.h"
#include "tests/support/child_process.h"

namespace {

// Builds the raw bytes a file is expected to hold.
std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(char(b));
  return s;
}

TEST(FileChannels, WritesEveryTypeWithExactBytesAndReadsThemBack) {
  DynString name(TempPath("values.bin").c_str());
  ASSERT_EQ(ChannelOpen(2, name, 0), 1);
  // Each writer keeps only the low bytes of its value: 0x1FF gives FF and 0x12345 gives 45 23.
  ChannelWriteUInt8(2, 0x1FF);
  ChannelWriteInt8(2, -2);
  ChannelWriteUInt16(2, 0x12345);
  ChannelWriteInt16(2, -2);
  ChannelWriteUInt32(2, int32_t(0xDEADBEEF));
  ChannelWriteInt32(2, -5);
  ChannelWriteFloat32(2, 1.5);
  ChannelWriteFloat64(2, -2.25);
  // A line gets CR LF, so an empty line is just CR LF. Text is written without any ending.
  ChannelWriteLine(2, DynString("ab"));
  ChannelWriteLine(2, DynString());
  ChannelWriteText(2, DynString("xyz"));
  // A closed channel is not an error when there is nothing to write.
  ChannelWriteText(7, DynString());  // an empty text writes nothing, even on a closed channel
  // On a writing channel the position stays 0 and the channel is at its end.
  EXPECT_EQ(ChannelPosition(2), 0);  // writing moves neither position nor size
  EXPECT_TRUE(ChannelAtEnd(2));
  ChannelClose(2);
  std::string expected = Bytes({0xFF, 0xFE, 0x45, 0x23, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE, 0xFB, 0xFF, 0xFF, 0xFF,
                                0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0x02, 0xC0}) +
                         "ab\r\n\r\nxyz";
  EXPECT_EQ(ReadFileBytes(name.data), expected);

  ASSERT_EQ(ChannelOpen(5, name, 1), 1);
  int32_t i = 0;
  double d = 0;
  ChannelReadUInt8(5, i); EXPECT_EQ(i, 255);
  ChannelReadInt8(5, i); EXPECT_EQ(i, -2);
  // Reading back: the truncated 0x12345 gives 0x2345, and the bytes FE FF read as unsigned give
  // 65534.
  ChannelReadUInt16(5, i); EXPECT_EQ(i, 0x2345);
  ChannelReadUInt16(5, i); EXPECT_EQ(i, 65534);
  ChannelReadUInt32(5, i); EXPECT_EQ(uint32_t(i), 0xDEADBEEFu);
  ChannelReadInt32(5, i); EXPECT_EQ(i, -5);
  ChannelReadFloat32(5, d); EXPECT_EQ(d, 1.5);
  ChannelReadFloat64(5, d); EXPECT_EQ(d, -2.25);
  DynString line;
  ChannelReadLine(5, line); EXPECT_STREQ(line.data, "ab");
  // An empty line reads as length 0. "xyz" is still left, so the channel is not at its end.
  ChannelReadLine(5, line); EXPECT_EQ(line.length, 0u);
  EXPECT_FALSE(ChannelAtEnd(5));
  ChannelReadText(5, line, 3); EXPECT_STREQ(line.data, "xyz");
  EXPECT_TRUE(ChannelAtEnd(5));
  ChannelClose(5);

  // Signed and unsigned readers of one width, and the float's own precision.
  ASSERT_EQ(ChannelOpen(0, name, 0), 1);
  ChannelWriteInt16(0, -2);
  ChannelWriteFloat32(0, 0.1);
  ChannelClose(0);
  ASSERT_EQ(ChannelOpen(0, name, 1), 1);
  ChannelReadInt16(0, i); EXPECT_EQ(i, -2);
  // The float32 value is widened from a float, so 0.1 comes back as double(0.1f) and not as 0.1.
  ChannelReadFloat32(0, d); EXPECT_EQ(d, double(0.1f));
  EXPECT_NE(d, 0.1);
  ChannelClose(0);
}

TEST(FileChannels, LevelRoundTripGivesNegativeBytesAbove127) {
  DynString name(TempPath("1.dat").c_str());
  ASSERT_EQ(ChannelOpen(1, name, 0), 1);
  // Values from 128 to 255 keep their low byte. Reading them as int8 sign-extends, so 200 comes
  // back as -56.
  for (int k = 0; k < 1500; ++k) ChannelWriteInt8(1, k % 256);
  ChannelClose(1);
  ASSERT_EQ(ChannelOpen(1, name, 1), 1);
  for (int k = 0; k < 1500; ++k) {
    int32_t v = 0;
    ChannelReadInt8(1, v);
    ASSERT_EQ(v, int8_t(k % 256));
  }
  EXPECT_TRUE(ChannelAtEnd(1));
  ChannelClose(1);
}

TEST(FileChannels, AppendsAtTheEndAndSeeks) {
  std::string path = TempPath("ten.bin");
  WriteFileBytes(path, "0123456789");
  DynString name(path.c_str());
  // Mode -1 writes after the bytes already in the file.
  ASSERT_EQ(ChannelOpen(3, name, -1), 1);
  ChannelWriteText(3, DynString("AB"));
  ChannelClose(3);
  EXPECT_EQ(ReadFileBytes(path), "0123456789AB");
  WriteFileBytes(path, "0123456789");
  ASSERT_EQ(ChannelOpen(3, name, 1), 1);
  // Origin -1 counts from the end (10 - 4 = 6), origin 1 from the current position (6 + 2 = 8),
  // and origin 0 from the start.
  ChannelSeek(3, -4, -1); EXPECT_EQ(ChannelPosition(3), 6);
  ChannelSeek(3, 2, 1); EXPECT_EQ(ChannelPosition(3), 8);
  int32_t v = 0;
  ChannelReadUInt8(3, v); EXPECT_EQ(v, '8');
  ChannelSeek(3, 0, 0); EXPECT_EQ(ChannelPosition(3), 0);
  ChannelReadUInt8(3, v); EXPECT_EQ(v, '0');
  ChannelClose(3);
  // A channel number in range but closed ignores the seek, and its position reads 0.
  ChannelSeek(3, 5, 0);  // closed: nothing happens
  EXPECT_EQ(ChannelPosition(3), 0);
}

TEST(FileChannels, LastLineWithoutLineEndAndLongLines) {
  std::string path = TempPath("lines.txt");
  std::string longLine(1500, 'x');
  // Lines can end with CR LF or with LF alone. The number readers parse the start of a line: "12
  // apples" gives 12 and "-3.5e1" gives -35.
  WriteFileBytes(path, "12 apples\r\n-3.5e1\n" + longLine + "\nend");
  DynString name(path.c_str());
  ASSERT_EQ(ChannelOpen(4, name, 1), 1);
  int32_t i = 0;
  double d = 0;
  ChannelReadLineInt(4, i); EXPECT_EQ(i, 12);
  ChannelReadLineNum(4, d); EXPECT_EQ(d, -35.0);
  DynString line;
  ChannelReadLine(4, line);
  // One read returns at most 1024 characters and terminates them. The rest of the line comes at
  // the next read.
  EXPECT_EQ(line.length, 1024u);
  EXPECT_EQ(line.data[line.length], 0);
  std::string joined = line.data;
  ChannelReadLine(4, line);
  joined += line.data;
  EXPECT_EQ(joined, longLine);  // a longer line goes on at the next read
  ChannelReadLine(4, line); EXPECT_STREQ(line.data, "end");
  // After a last line with no ending, the position is one past the file size.
  EXPECT_EQ(ChannelPosition(4), int64_t(ReadFileBytes(path).size()) + 1);
  EXPECT_TRUE(ChannelAtEnd(4));
  ChannelClose(4);
}

TEST(FileChannels, MemoryChannelReadsAcrossItsEnd) {
  static const uint8_t bytes[] = {'a', 0, 'b', 'c', 'd'};
  // Only the first 3 bytes are registered, so the channel sees 'a', 0, 'b'.
  DynString name = MemoryFileRegister(bytes, 3);
  ASSERT_EQ(ChannelOpen(6, name, 1), 1);
  // Channel 6 is open, and the lowest free channel is 0.
  EXPECT_EQ(ChannelFindFree(), 0);
  int32_t v = -1;
  ChannelReadInt32(6, v);
  // A memory read across the end does not end the program. The missing fourth byte reads as 0, and
  // later reads give 0.
  EXPECT_EQ(v, 'a' | 'b' << 16);
  EXPECT_TRUE(ChannelAtEnd(6));
  ChannelReadInt8(6, v);
  EXPECT_EQ(v, 0);
  ChannelClose(6);
  DynString five = MemoryFileRegister(bytes, 5);
  ASSERT_EQ(ChannelOpen(6, five, 1), 1);
  DynString text;
  ChannelReadText(6, text, 5);
  EXPECT_EQ(text.length, 5u);
  // Text may hold zero bytes, and its length counts them.
  EXPECT_EQ(text.data[1], 0);
  EXPECT_EQ(text.data[4], 'd');
  ChannelClose(6);
  MemoryFileUnregister(bytes);
}

TEST(FileChannels, FindFreeCountsMemoryChannelsAsBusy) {
  static const uint8_t bytes[4] = {};
  DynString name = MemoryFileRegister(bytes, 4);
  for (uint32_t c = 0; c < 8; ++c) ASSERT_EQ(ChannelOpen(c, name, 1), 1);
  // With all eight channels open nothing is free, so the result is -1. Closing 5 frees it, and
  // CloseAll frees them all.
  EXPECT_EQ(ChannelFindFree(), -1);
  ChannelClose(5);
  EXPECT_EQ(ChannelFindFree(), 5);
  ChannelCloseAll();
  EXPECT_EQ(ChannelFindFree(), 0);
  MemoryFileUnregister(bytes);
}

TEST(FileChannels, OpenFailuresReportAndReturnZero) {
  // Channel 8 is out of range and reports code 7.
  EXPECT_EQ(ChannelOpen(8, DynString("x"), 1), 0);
  EXPECT_EQ(Engine().lastErrorCode, 7);
  EXPECT_EQ(ChannelOpen(uint32_t(-1), DynString("x"), 1), 0);
  EXPECT_EQ(ChannelOpen(0, DynString(TempPath("missing").c_str()), 1), 0);
  EXPECT_EQ(Engine().lastErrorCode, 3);
  EXPECT_EQ(ChannelOpen(0, DynString(), 1), 0);
  EXPECT_EQ(Engine().lastErrorCode, 3);
  static const uint8_t bytes[4] = {};
  DynString memory = MemoryFileRegister(bytes, 4);
  // A registered memory name opened for writing or appending fails with code 3.
  EXPECT_EQ(ChannelOpen(0, memory, 0), 0);
  EXPECT_EQ(Engine().lastErrorCode, 3);
  EXPECT_EQ(ChannelOpen(0, memory, -1), 0);
  EXPECT_EQ(ChannelOpen(0, DynString(TempDir().c_str()), 1), 0);  // a folder is no file
  // Open clears the last error first.
  EXPECT_EQ(ChannelOpen(0, memory, 1), 1);
  EXPECT_EQ(Engine().lastErrorCode, 0);
  // A file a channel holds cannot be opened again: result 0, no code.
  DynString path(TempPath("held").c_str());
  ASSERT_EQ(ChannelOpen(1, path, 0), 1);
  EXPECT_EQ(ChannelOpen(2, path, 1), 0);
  EXPECT_EQ(Engine().lastErrorCode, 0);
  // At-end and a zero-count read on channel 99 neither end the program nor set a code, and the
  // read still empties the text.
  EXPECT_TRUE(ChannelAtEnd(99));
  DynString text("kept");
  ChannelReadText(99, text, 0);
  EXPECT_EQ(text.length, 0u);
  EXPECT_EQ(Engine().lastErrorCode, 0);
  ChannelCloseAll();
  MemoryFileUnregister(bytes);
}

// A count read from a damaged file: a 53-byte file whose first four bytes
// give 0x64FFFFFF. The read fails as a short read does, and the text has
// reserved nothing (its capacity, printed at exit, is as before).
DynString g_damagedText;
// This runs after exit and prints the capacity, which shows the failed read reserved nothing.
void PrintTextCapacity() { std::printf("capacity %u\n", g_damagedText.capacity); }

TEST(FileChannels, ATextCountBeyondTheChannelFailsBeforeReserving) {
  std::string path = TempPath("damaged.bin");
  // 53 bytes in all. The first four read little-endian as 0x64FFFFFF, far more than the 49 bytes
  // left.
  WriteFileBytes(path, Bytes({0xFF, 0xFF, 0xFF, 0x64}) + std::string(49, 'x'));
  static const uint8_t block[5] = {'a', 'b', 'c', 'd', 'e'};
  DynString memory = MemoryFileRegister(block, 5);
  struct Case {
    const char* what;
    DynString name;
    bool countFromFile;
    int32_t count;
  } cases[] = {
      {"disk, count from the file", DynString(path.c_str()), true, 0},
      {"disk, one byte more than is left", DynString(path.c_str()), false, 54},
      {"memory, beyond the block", memory, false, 6},
  };
  for (const Case& c : cases) {
    ChildResult r = RunInChild([&] {
      std::atexit(PrintTextCapacity);
      // Opening channel 3 again while it already holds a file succeeds, and the child depends on
      // this.
      ASSERT_EQ(ChannelOpen(3, c.name, 1), 1);
      int32_t count = c.count;
      if (c.countFromFile) ChannelReadInt32(3, count);
      ChannelReadText(3, g_damagedText, count);
      std::printf("still running\n");
    });
    // In each case the count is checked against what the channel holds before any reserve. The
    // read fails with code 3, and the capacity stays 0.
    EXPECT_EQ(r.out, "error: 3\nexit\ncapacity 0\n") << c.what;
  }
  // What the channel holds is read: the rest of the disk file, a whole memory block.
  ASSERT_EQ(ChannelOpen(3, DynString(path.c_str()), 1), 1);
  DynString text;
  // After the 4-byte count exactly 49 bytes are left, so reading all of them succeeds.
  ChannelSeek(3, 4, 0);
  ChannelReadText(3, text, 49);
  EXPECT_EQ(text.length, 49u);
  ASSERT_EQ(ChannelOpen(3, memory, 1), 1);
  ChannelReadText(3, text, 5);
  EXPECT_STREQ(text.data, "abcde");
  ChannelClose(3);
  MemoryFileUnregister(block);
}

// Each of these ends the program: the code on standard output, then "exit", code 0.
TEST(FileChannels, FatalFailuresEndTheProgram) {
  // A two-byte file, so an int32 read runs past its end.
  std::string path = TempPath("short.bin");
  WriteFileBytes(path, "ab");
  struct Case {
    const char* what;
    std::function<void()> body;
    const char* out;
  } cases[] = {
      {"close 8", [] { ChannelClose(8); }, "error: 7\nexit\n"},
      {"seek 8", [] { ChannelSeek(8, 0, 0); }, "error: 7\nexit\n"},
      {"position 8", [] { ChannelPosition(8); }, "error: 7\nexit\n"},
      {"write 9", [] { ChannelWriteInt8(9, 1); }, "error: 7\nexit\n"},
      {"read text 9", [] { DynString t; ChannelReadText(9, t, 1); }, "error: 7\nexit\n"},
      {"write closed", [] { ChannelWriteLine(0, DynString()); }, "error: 3\nexit\n"},
      {"read closed", [] { int32_t v; ChannelReadInt8(0, v); }, "error: 3\nexit\n"},
      {"past the end",
       [&] {
         ChannelOpen(0, DynString(path.c_str()), 1);
         int32_t v;
         ChannelReadInt32(0, v);
       },
       "error: 3\nexit\n"},
      {"line at the end",
       [&] {
         ChannelOpen(0, DynString(path.c_str()), 1);
         DynString t;
         ChannelReadLine(0, t);
         // The file holds one line with no ending, so the second read is past the end.
         ChannelReadLine(0, t);
       },
       "error: 3\nexit\n"},
      {"write to a reading channel",
       [&] {
         ChannelOpen(0, DynString(path.c_str()), 1);
         ChannelWriteInt8(0, 1);
       },
       "error: 3\nexit\n"},
      {"a failed close after writing",
       [&] {
         // The fake is installed after the write, so only the close fails. It is static so it
         // outlives the lambda.
         static FileWriteFake disk;
         disk.closeFails = true;
         ChannelOpen(0, DynString(TempPath("closing.bin").c_str()), 0);
         ChannelWriteInt8(0, 1);
         FileWriteFakeInstall(&disk);
         ChannelClose(0);
       },
       "error: 3\nexit\n"},
      {"read an appending channel",
       [&] {
         ChannelOpen(0, DynString(path.c_str()), -1);
         int32_t v;
         ChannelReadInt8(0, v);
       },
       "error: 3\nexit\n"},
  };
  for (const Case& c : cases) {
    // Each case runs in its own child process, because every body ends the program.
    ChildResult r = RunInChild(c.body);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
  }
}

}  // namespace
