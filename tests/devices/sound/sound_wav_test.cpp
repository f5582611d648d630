// WAV files into sound slots: a table of fixtures read from memory files and
// from disk, and damaged files that must fail without harm.
#include <random>

#include "devices/sound/sound_commands.h"
#include "runtime/files/memory_file.h"
#include "tests/devices/sound/wav_fixture.h"
#include "tests/support/test_files.h"

namespace {

// Load results come from the engine's error code after each call: the tests treat 0 as loaded and
// expect 3 for every refused file, name or folder.
int32_t LastError() { return Engine().lastErrorCode; }

std::string TempPath(const char* leaf) { return TestTempDir() + "/" + leaf; }

// Each byte is first plus its index, wrapping at 256, so Fill(6, 0x70) gives 0x70 to 0x75;
// distinct values make a shifted or reordered sample buffer fail the byte comparison.
Bytes Fill(size_t n, uint8_t first = 1) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(first + i);
  return b;
}

// Loads bytes into slot 0 from a memory file or a disk file; true when it loaded.
bool LoadFrom(const Bytes& bytes, bool fromDisk) {
  if (fromDisk) {
    std::string path = TempPath("sound.wav");
    WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    SoundLoad(DynString(path.c_str()), 0, 1);
  } else {
    // The registered length stays bytes.size(), so the loader sees only the fixture's bytes; the
    // appended zero just gives an empty fixture a non-null address.
    Bytes copy = bytes;
    copy.push_back(0);  // a memory range is never empty
    DynString name = MemoryFileRegister(copy.data(), static_cast<int64_t>(bytes.size()));
    SoundLoad(name, 0, 1);
    MemoryFileUnregister(copy.data());
  }
  return LastError() == 0;
}

// Refused cases set only what, bytes and loads; the format fields and samples keep their zero
// defaults and are never checked.
struct WavCase {
  const char* what;
  Bytes bytes;
  bool loads;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  Bytes samples = {};  // what the buffer holds after the load
};

std::vector<WavCase> Cases() {
  const Bytes d8 = Fill(8);
  const Bytes d6 = Fill(6, 0x70);
  Bytes riffOnly = Riff({});
  Bytes cutHeader = Riff({Fmt(1, 22050, 16), Chunk("data", d8)});
  // The RIFF header is 12 bytes (id, size, WAVE), so cutting to 10 stops inside the form type.
  cutHeader.resize(10);
  Bytes cutChunkHeader = Riff({Fmt(1, 22050, 16), Chunk("data", d8)});
  // A 16-byte fmt chunk is 24 bytes with its header, so 12 + 24 + 5 keeps 5 of the data chunk's 8
  // header bytes.
  cutChunkHeader.resize(12 + 24 + 5);
  Bytes cutFormat = Riff({Fmt(1, 22050, 16)});
  // 12 + 8 + 10 keeps the fmt header and 10 of its 16 body bytes.
  cutFormat.resize(12 + 8 + 10);
  Bytes notRiff = Riff({Fmt(1, 22050, 16), Chunk("data", d8)});
  notRiff[3] = 'X';
  Bytes notWave = Riff({Fmt(1, 22050, 16), Chunk("data", d8)});
  notWave[11] = 'X';
  // The data size claims 1000 bytes (0xFFFFFFFF below) where 8 exist; the table expects both to
  // load just the 8 bytes present.
  Bytes cutData = Riff({Fmt(2, 22050, 16), Chunk("data", d8, 1000)});
  Bytes hugeData = Riff({Fmt(2, 22050, 16), Chunk("data", d8, 0xFFFFFFFF)});
  // The LIST chunk's claimed size jumps past the end of the file before fmt is reached, so this
  // case must fail.
  Bytes hugeSkip = Riff({Chunk("LIST", d8, 0xFFFFFFF0), Fmt(1, 22050, 16), Chunk("data", d8)});

  // Where data appears both before and after fmt, the later chunk supplies the samples; the
  // 0-channel case passes block align 2 so only the channel count is wrong.
  return {
      {"plain", Riff({Fmt(1, 22050, 16), Chunk("data", d8)}), true, 1, 22050, 16, d8},
      {"chunks before fmt, an 18-byte fmt, fact before data",
       Riff({Chunk("LIST", Fill(10)), Fmt(2, 44100, 16, 2), Chunk("fact", Fill(4)), Chunk("data", d8)}),
       true, 2, 44100, 16, d8},
      {"odd chunk size, no pad byte", Riff({Chunk("junk", Fill(3)), Fmt(1, 22050, 16), Chunk("data", d8)}),
       true, 1, 22050, 16, d8},
      {"mono 8-bit 11025", Riff({Fmt(1, 11025, 8), Chunk("data", d6)}), true, 1, 11025, 8, d6},
      {"data before fmt", Riff({Chunk("data", d8), Fmt(1, 22050, 16)}), false},
      {"data before and after fmt", Riff({Chunk("data", Fill(4, 9)), Fmt(1, 22050, 16), Chunk("data", d8)}),
       true, 1, 22050, 16, d8},
      {"no fmt", Riff({Chunk("data", d8)}), false},
      {"no data", Riff({Fmt(1, 22050, 16)}), false},
      {"only the RIFF header", riffOnly, false},
      {"empty file", Bytes{}, false},
      {"cut in the RIFF header", cutHeader, false},
      {"cut in a chunk header", cutChunkHeader, false},
      {"cut in the format", cutFormat, false},
      {"not RIFF", notRiff, false},
      {"not WAVE", notWave, false},
      {"data shorter than its size", cutData, true, 2, 22050, 16, d8},
      {"data size of 4 GB", hugeData, true, 2, 22050, 16, d8},
      {"skip past the end", hugeSkip, false},
      {"empty data", Riff({Fmt(1, 22050, 16), Chunk("data", {})}), false},
      {"3 channels", Riff({Fmt(3, 22050, 16), Chunk("data", Fill(12))}), false},
      {"0 channels", Riff({Fmt(0, 22050, 16, 0, 2), Chunk("data", d8)}), false},
      {"24 bits", Riff({Fmt(1, 22050, 24), Chunk("data", Fill(12))}), false},
      {"rate 0", Riff({Fmt(1, 0, 16), Chunk("data", d8)}), false},
      {"block align 0", Riff({Fmt(1, 22050, 16, 0, 0), Chunk("data", d8)}), false},
      {"block align not the frame size", Riff({Fmt(2, 22050, 16, 0, 2), Chunk("data", d8)}), false},
  };
}

using SoundWav = SoundTest;

// Each case runs from memory, then from disk; a refused load must leave slot 0 with no copies,
// name or buffer, and an accepted one must match format, samples and block align, then play.
TEST_F(SoundWav, FixtureTableFromMemoryAndDisk) {
  for (bool fromDisk : {false, true}) {
    for (const WavCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.what) + (fromDisk ? " (disk)" : " (memory)"));
      bool loaded = LoadFrom(c.bytes, fromDisk);
      ASSERT_EQ(loaded, c.loads);
      if (!loaded) {
        EXPECT_EQ(LastError(), 3);
        EXPECT_EQ(slots_[0].copies, 0);
        EXPECT_EQ(slots_[0].fileName, nullptr);
        EXPECT_EQ(slots_[0].buffers[0], 0u);  // nothing made is kept
        continue;
      }
      AudioFormat f;
      ASSERT_TRUE(AudioFakeBufferFormat(slots_[0].buffers[0], &f));
      EXPECT_EQ(f.channels, c.channels);
      EXPECT_EQ(f.samplesPerSecond, c.rate);
      EXPECT_EQ(f.bits, c.bits);
      EXPECT_EQ(f.blockAlign, c.channels * c.bits / 8);
      uint32_t n = 0;
      const uint8_t* bytes = AudioBufferBytes(slots_[0].buffers[0], &n);
      EXPECT_EQ(Bytes(bytes, bytes + n), c.samples);
      EXPECT_EQ(SoundPlay(0, 0, 1), 0);
    }
  }
}

// The empty-data file is refused and leaves the slot with no device, so SoundPlay returns -1; the
// next good load puts the fixture's device back.
TEST_F(SoundWav, RefusedBufferLeavesTheSlotWithoutDeviceUntilTheNextLoad) {
  Bytes bad = Riff({Fmt(1, 22050, 16), Chunk("data", {})});
  Bytes good = PlainWav(4);
  LoadFrom(bad, false);
  EXPECT_EQ(slots_[0].device, nullptr);
  EXPECT_EQ(SoundPlay(0, 0, 1), -1);
  EXPECT_TRUE(LoadFrom(good, false));
  EXPECT_EQ(slots_[0].device, device_);
}

TEST_F(SoundWav, MissingAndEmptyNamesFail) {
  SoundLoad(DynString(""), 0, 1);
  EXPECT_EQ(LastError(), 3);
  SoundLoad(DynString(TempPath("nothing.wav").c_str()), 0, 1);
  EXPECT_EQ(LastError(), 3);
  SoundLoad(DynString(TestTempDir().c_str()), 0, 1);  // a folder
  EXPECT_EQ(LastError(), 3);
}

// Damaged files: bytes changed, sizes replaced, files cut short. Each either
// loads within its own bytes or fails with error 3; none may crash (the
// sanitizer build checks every read).
TEST_F(SoundWav, DamagedFilesFailWithoutHarm) {
  const Bytes base = Riff({Chunk("LIST", Fill(6)), Fmt(2, 22050, 16, 2), Chunk("fact", Fill(4)),
                           Chunk("data", Fill(64))});
  std::mt19937 random(12345);
  int loadedCount = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes b = base;
    // One to four edits per round, each one of four kinds: overwrite a byte, overwrite an aligned
    // 32-bit field, cut the file, insert a byte.
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      switch (random() % 4) {
        case 0:
          b[random() % b.size()] = static_cast<uint8_t>(random());
          break;
        case 1: {  // a size or id field of four bytes
          if (b.size() < 4) break;
          // The offset is a multiple of four below size / 4 * 4, so all four little-endian bytes
          // land inside the file.
          size_t at = (random() % (b.size() / 4)) * 4;
          uint32_t v = static_cast<uint32_t>(random());
          for (int k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
          break;
        }
        case 2:
          // The new length is between 1 and the current size, so the file never becomes empty and
          // later modulo by b.size() never divides by zero.
          b.resize(1 + random() % b.size());
          break;
        default:
          b.insert(b.begin() + static_cast<long>(random() % b.size()), static_cast<uint8_t>(random()));
          break;
      }
    }
    const bool fromDisk = round % 10 == 0;
    if (LoadFrom(b, fromDisk)) {
      ++loadedCount;
      uint32_t n = 0;
      ASSERT_NE(AudioBufferBytes(slots_[0].buffers[0], &n), nullptr);
      EXPECT_LE(n, b.size());
      SoundPlay(0, 0, 1);
      AudioFakeMix(64);
    } else {
      ASSERT_EQ(LastError(), 3);
    }
  }
  // Some damage leaves a playable file: both paths were taken.
  EXPECT_GT(loadedCount, 0);
  EXPECT_LT(loadedCount, 3000);
}

}  // namespace
