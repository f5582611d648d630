#include "runtime/files/pack_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

#include "runtime/engine_state.h"
#include "runtime/files/file_channels.h"
#include "runtime/files/memory_file.h"
#include "tests/runtime/files/archive_builder.h"
#include "tests/runtime/temp_files.h"

namespace {

std::string MemoryBytes(const char* name) {
  const uint8_t* base = nullptr;
  int64_t size = 0;
  if (!MemoryFileLookup(name, base, size)) return "<not registered>";
  return std::string(reinterpret_cast<const char*>(base), size_t(size));
}

class PackArchive : public ::testing::Test {
 protected:
  std::string program = TempPath("program.bin");
  void Use(const std::string& bytes) {
    WriteFileBytes(program, bytes);
    DynString path(program.c_str());
    PackResetRecords(path, path);
  }
  void TearDown() override { PackReleaseRecords(); }
  PackRecord& Memory() { return *Engine().packMemoryRecord; }
  PackRecord& Files() { return *Engine().packFileRecord; }
};

TEST_F(PackArchive, EntriesMatchOnTheFileNamePartWithoutCase) {
  // Away from any disk file of these names (the repository has a
  // Media/tiles.bmp): a file on disk is found before an archive entry.
  ASSERT_EQ(chdir(TempDir().c_str()), 0);
  for (bool fromEnd : {true, false}) {
    Use(BuildArchive("program bytes", {{"other.txt", "no"}, {"tiles.bmp", "TILES"}, {"tiles.bmp", "second"}}, fromEnd));
    for (const char* wanted : {"Media/tiles.bmp", "media\\TILES.BMP", "tiles.bmp", "x/y\\Tiles.Bmp"}) {
      DynString name(wanted);
      ASSERT_EQ(PackResolveName(name), 1) << wanted;
      EXPECT_EQ(std::string(name.data, 6), "mem://");
      EXPECT_EQ(MemoryBytes(name.data), "TILES") << wanted;  // the first of two entries of one name
    }
    for (const char* wanted : {"iles.bmp", "mytiles.bmp", "tiles.bm", "tiles.bmp/"}) {
      DynString name(wanted);
      EXPECT_EQ(PackResolveName(name), 0) << wanted;
      EXPECT_STREQ(name.data, wanted);
    }
    EXPECT_EQ(Memory().active, 1);
  }
}

TEST_F(PackArchive, DiskFilesAndMemoryNamesPassUnchanged) {
  Use(BuildArchive("p", {{"a.txt", "archive"}, {"sub", "entry"}}));
  chdir(TempDir().c_str());
  WriteFileBytes(TempPath("a.txt"), "disk");
  DynString disk("a.txt");
  EXPECT_EQ(PackResolveName(disk), 1);
  EXPECT_STREQ(disk.data, "a.txt");
  // A folder of the wanted name is no file: the archive is searched.
  mkdir(TempPath("sub").c_str(), 0700);
  DynString folder("sub");
  EXPECT_EQ(PackResolveName(folder), 1);
  EXPECT_EQ(MemoryBytes(folder.data), "entry");
  // Resolving another name gives the first copy up, memory names included;
  // resolving the copy's own name keeps it.
  DynString again = folder;
  EXPECT_EQ(PackResolveName(again), 1);
  EXPECT_EQ(MemoryBytes(folder.data), "entry");
  DynString other("mem://       4.  123456");
  EXPECT_EQ(PackResolveName(other), 1);
  EXPECT_EQ(MemoryBytes(folder.data), "<not registered>");
  EXPECT_EQ(Memory().memoryBuffer, nullptr);
  DynString empty;
  EXPECT_EQ(PackResolveName(empty), 0);
}

TEST_F(PackArchive, ProgramWithoutArchiveTurnsTheRecordOff) {
  for (const std::string& bytes : {std::string("plain program without trailer"), std::string("vlX"), std::string()}) {
    Use(bytes);
    DynString name("missing.txt");
    EXPECT_EQ(PackResolveName(name), 0);
    EXPECT_STREQ(name.data, "missing.txt");
    EXPECT_EQ(Memory().active, 0);
  }
  // Once off, the file is not opened again: even an archive written now is not seen.
  WriteFileBytes(program, BuildArchive("", {{"missing.txt", "x"}}));
  DynString name("missing.txt");
  EXPECT_EQ(PackResolveName(name), 0);
  DynString path(program.c_str());
  PackResetRecords(path, path);
  EXPECT_EQ(PackResolveName(name), 1);
  // A missing archive file, and an empty path, also turn it off.
  DynString none(TempPath("none").c_str()), blank;
  PackResetRecords(none, blank);
  char out[kPackNameSize];
  EXPECT_EQ(PackExtract(Memory(), "x", out, 1), 0);
  EXPECT_STREQ(out, "x");
  EXPECT_EQ(Memory().active, 0);
  EXPECT_EQ(PackExtract(Files(), "x", out, 0), 0);
  EXPECT_EQ(Files().active, 0);
}

TEST_F(PackArchive, ExtractsToTemporaryFiles) {
  std::string archive = BuildArchive("program", {{"intro.avi", "movie bytes"}, {"empty.dat", ""}});
  Use(archive);
  char out[kPackNameSize];
  ASSERT_EQ(PackExtract(Files(), "Media/INTRO.AVI", out, 0), 1);
  // Letters from the entry's stored data offset and packed size.
  int32_t offset = int32_t(7) - int32_t(archive.size());  // the first entry's data follows "program"
  uint32_t size = uint32_t(PackMethod1("movie bytes").size());
  std::string expected = TempDir() + "/vlx" + char('A' + (uint32_t(offset) & 255) % 26) +
                         char('A' + (size & 255) % 26) + "intro.avi";
  EXPECT_STREQ(out, expected.c_str());
  EXPECT_STREQ(Files().tempPath, out);
  EXPECT_EQ(ReadFileBytes(out), "movie bytes");
  struct stat st;
  ASSERT_EQ(stat(out, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The next extraction deletes the previous file; an empty entry gives an empty file.
  std::string first = out;
  ASSERT_EQ(PackExtract(Files(), "empty.dat", out, 0), 1);
  EXPECT_NE(access(first.c_str(), F_OK), 0);
  EXPECT_EQ(access(out, F_OK), 0);
  EXPECT_EQ(ReadFileBytes(out), "");
  // A link standing at the temporary name is never written through.
  std::string empty = out;
  PackExtract(Files(), "", out, 0);
  EXPECT_NE(access(empty.c_str(), F_OK), 0);
  std::string target = TempPath("target");
  WriteFileBytes(target, "keep");
  symlink(target.c_str(), empty.c_str());
  ASSERT_EQ(PackExtract(Files(), "empty.dat", out, 0), 1);  // the link is removed, a new file made
  EXPECT_EQ(ReadFileBytes(target), "keep");
  PackReleaseRecords();
  EXPECT_NE(access(empty.c_str(), F_OK), 0);
  EXPECT_EQ(Engine().packFileRecord, nullptr);
}

TEST_F(PackArchive, DamagedEntriesGiveEmptyData) {
  std::string archive = BuildArchive("p", {{"bad.bin", std::string(5000, 'z')}, {"big.bin", "x"}});
  archive[1 + 4 + 10] ^= 0x55;  // inside the first entry's LZO stream
  // The second entry's packed size: beyond the archive.
  size_t sizeField = archive.size() - 7 - 1 - 4;
  archive[sizeField + 3] = 0x7F;
  Use(archive);
  DynString bad("bad.bin"), big("big.bin");
  ASSERT_EQ(PackResolveName(bad), 1);
  EXPECT_EQ(MemoryBytes(bad.data), "");
  ASSERT_EQ(PackResolveName(big), 1);
  EXPECT_EQ(MemoryBytes(big.data), "");
}

TEST_F(PackArchive, AChannelKeepsItsEntryAcrossLaterResolutions) {
  Use(BuildArchive("p", {{"level.dat", "LEVEL DATA"}, {"other", "o"}}));
  ASSERT_EQ(ChannelOpen(1, DynString("data/level.dat"), 1), 1);
  DynString other("other");
  ASSERT_EQ(PackResolveName(other), 1);
  DynString text;
  ChannelReadText(1, text, 10);
  EXPECT_STREQ(text.data, "LEVEL DATA");
  ChannelClose(1);
}

// Random damage to the trailer and directory of an archive held in memory: a
// result every time, never a fault or an allocation of a stated size.
TEST_F(PackArchive, DamagedDirectoriesGiveAResult) {
  std::string base = BuildArchive("prefix", {{"a.txt", "alpha"}, {"b.txt", std::string(300, 'b')}, {"c.txt", "c"}});
  std::mt19937 rng(99);
  for (int round = 0; round < 3000; ++round) {
    std::string s = base;
    size_t tail = std::min<size_t>(s.size(), 60);
    for (int k = 0, n = 1 + int(rng() % 4); k < n; ++k) s[s.size() - 1 - rng() % tail] = char(rng());
    if (round % 5 == 0) s.resize(rng() % s.size());
    if (round % 7 == 0) s = s.substr(rng() % (s.size() + 1));
    DynString memory = MemoryFileRegister(s.data(), int64_t(s.size()));
    if (memory.length == 0) memory = "mem://       0.       1";
    PackResetRecords(memory, memory);
    char out[kPackNameSize];
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
      int32_t r = PackExtract(Memory(), name, out, 1);
      ASSERT_TRUE(r == 0 || r == 1);
      if (r == 1) {
        ASSERT_LE(MemoryBytes(out).size(), size_t(256) * s.size());
      }
    }
    PackResetRecords(DynString(), DynString());
    MemoryFileUnregister(s.data());
  }
}

}  // namespace
