// Bounded random inputs for the readers of outside data: line reading over
// random bytes (disk and memory must agree, and nothing is written past the
// maximum) and random memory-file names (never accepted unless handed out).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "runtime/files/file_stream.h"
#include "runtime/files/memory_file.h"
#include "tests/support/test_files.h"

namespace {

// One line read: its text up to the first null, and the stream position right after that read.
struct Piece {
  std::string text;
  int64_t position;
  bool operator==(const Piece&) const = default;
};

std::vector<Piece> ReadAllLines(FileStream& s, int32_t maximum) {
  std::vector<Piece> pieces;
  // Bytes from the maximum onward stay '#' so any write past the limit is seen after each read;
  // the 2000-piece cap stops a stream that never reports its end.
  std::vector<char> buffer(static_cast<size_t>(maximum) + 16, '#');
  while (StreamReadLine(s, buffer.data(), maximum)) {
    for (size_t i = static_cast<size_t>(maximum); i < buffer.size(); ++i)
      if (buffer[i] != '#') ADD_FAILURE() << "written past the maximum at " << i;
    pieces.push_back(Piece{std::string(buffer.data()), s.position});
    if (pieces.size() > 2000) {
      ADD_FAILURE() << "no end";
      break;
    }
  }
  return pieces;
}

TEST(StreamRandom, LinesAgreeOnDiskAndInMemory) {
  // A fixed seed makes every failing round repeat the same way.
  std::mt19937 rng(20261217);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\0', 'z'};
  std::string path = TestTempDir() + "/random.bin";
  for (int round = 0; round < 300; ++round) {
    std::string data(rng() % 400, 'a');
    // Carriage returns, newlines and nulls appear in every mix, so lines end, split and get cut at
    // a null in all combinations.
    for (char& c : data) c = alphabet[rng() % sizeof alphabet];
    // The line limit runs from 2 to 91 bytes.
    int32_t maximum = 2 + static_cast<int32_t>(rng() % 90);
    WriteFileBytes(path, data);

    FileStream disk, memory;
    ASSERT_TRUE(StreamOpen(disk, path.c_str()));
    // The memory file points into data, so data must stay unchanged until it is unregistered at
    // the end of the round.
    DynString name = MemoryFileRegister(data.data(), static_cast<int64_t>(data.size()));
    ASSERT_TRUE(StreamOpen(memory, name.c_str()));
    std::vector<Piece> fromDisk = ReadAllLines(disk, maximum);
    std::vector<Piece> fromMemory = ReadAllLines(memory, maximum);
    EXPECT_EQ(fromDisk, fromMemory) << "round " << round << " maximum " << maximum;
    int64_t last = 0;
    for (const Piece& p : fromDisk) {
      EXPECT_GT(p.position, last);  // every piece moves on
      last = p.position;
    }
    StreamClose(disk);
    StreamClose(memory);
    MemoryFileUnregister(data.data());
  }
}

TEST(StreamRandom, MemoryNamesAreRefusedUnlessHandedOut) {
  std::mt19937 rng(7);
  const char alphabet[] = "0123456789abcdefABCDEF .xX-+\t";
  FileStream s;
  for (int round = 0; round < 5000; ++round) {
    std::string name = "mem://";
    size_t n = rng() % 40;
    for (size_t i = 0; i < n; ++i) name += alphabet[rng() % (sizeof alphabet - 1)];
    EXPECT_FALSE(StreamOpen(s, name.c_str())) << name;
  }
}

}  // namespace
