// The texture backup file: its records, its owner-only creation, a restore
// that rebuilds the sprites and removes the file, and damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/graphics2d/gl_renderer_fixture.h"

namespace {

using Bytes = std::string;

// A missing file reads as empty, because the unopened stream yields no characters.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates, so a shorter file never keeps a tail from the last one.
void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

uint32_t Le32(const Bytes& b, size_t at) {
  // Little-endian. Each byte is cast to uint8_t so a signed char does not sign-extend, and the top
  // byte is shifted as uint32_t.
  return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

// Builds a 12-byte header (id, width and height as little-endian 32-bit values, with negative
// sides in two's complement) followed by pixelBytes bytes of 0x7F. For example, Record(5, 2, 2,
// 16) is 28 bytes.
Bytes Record(uint32_t id, int32_t w, int32_t h, size_t pixelBytes) {
  Bytes b;
  for (uint32_t v : {id, uint32_t(w), uint32_t(h)})
    for (int k = 0; k < 4; ++k) b += char(v >> (8 * k));
  b += Bytes(pixelBytes, char(0x7F));
  return b;
}

class TextureBackup : public GlRendererTest {
 protected:
  std::string Path() { return MakeTextureBackupPath(r.get()).c_str(); }
};

TEST_F(TextureBackup, SaveWritesAscendingRecordsOwnerOnlyAndRestoreRebuilds) {
  ImageBuffer small;
  Picture(small, 2, 2, 0x112233, [](int32_t x, int32_t y) { return x == 1 && y == 0; });
  ASSERT_TRUE(r->CreateSpriteFromImage(3, small, -1, false));
  MakeSprite(65504, 128, 64, 0x445566);
  ASSERT_TRUE(r->BackupTextures(false));
  Bytes file = ReadAll(Path());
  // Records come in ascending id order. Sprite 3 takes 12 + 2 * 2 * 4 = 28 bytes and sprite 65504
  // takes 12 + 128 * 64 * 4 = 32780, which totals 32808. The second header therefore starts at
  // byte 28.
  ASSERT_EQ(file.size(), 32808u);
  EXPECT_EQ(Le32(file, 0), 3u);
  EXPECT_EQ(Le32(file, 4), 2u);
  EXPECT_EQ(Le32(file, 8), 2u);
  // Pixels are stored as RGBA bytes: 0x112233 becomes 33 22 11 FF, and the transparent pixel (1,
  // 0) is all zero.
  EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 20), Bytes("\x33\x22\x11\xFF\x00\x00\x00\x00", 8));
  EXPECT_EQ(Le32(file, 28), 65504u);
  struct stat info {};
  ASSERT_EQ(stat(Path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The sprites stay as they were.
  EXPECT_EQ(r->sprites[3].width, 2);

  r->DeleteSprite(3);
  r->DeleteSprite(65504);
  // Restoring rebuilds both deleted sprites from the file and then removes it. Sprite 3 gets a mip
  // texture, and 65504 does not.
  ASSERT_TRUE(r->BackupTextures(true));
  EXPECT_EQ(r->sprites[3].width, 2);
  EXPECT_NE(r->sprites[3].mipTexture, 0u);
  EXPECT_EQ(r->sprites[65504].width, 128);
  EXPECT_EQ(r->sprites[65504].mipTexture, 0u);
  ImageBuffer back;
  ASSERT_TRUE(r->ReadSpritePixels(3, back));
  EXPECT_EQ(back.Pixel(0, 0)[0], 0x33);
  EXPECT_EQ(back.Pixel(1, 0)[3], 0);
  EXPECT_TRUE(ReadAll(Path()).empty());
  struct stat gone {};
  EXPECT_NE(stat(Path().c_str(), &gone), 0);
}

TEST_F(TextureBackup, NoSpritesGiveAnEmptyFileAndRestoringItCreatesNothing) {
  ASSERT_TRUE(r->BackupTextures(false));
  EXPECT_TRUE(ReadAll(Path()).empty());
  ASSERT_TRUE(r->BackupTextures(true));
  for (int32_t id = 0; id < kSpriteIds; ++id) ASSERT_EQ(r->sprites[id].width, 0) << id;
  // With the file already removed, a second restore returns false.
  EXPECT_FALSE(r->BackupTextures(true));  // the file is gone
}

TEST_F(TextureBackup, DamagedFilesStopAtTheFirstBadRecord) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool firstRestored;
  } cases[] = {
      {"truncated pixels", Record(5, 2, 2, 16) + Record(6, 4, 4, 10), true},
      {"id above 65535", Record(5, 2, 2, 16) + Record(65536, 1, 1, 4) + Record(6, 1, 1, 4), true},
      {"negative width", Record(5, -2, 2, 16), false},
      {"huge sides", Record(5, 40000, 40000, 16), false},
      {"short header", Bytes("\x05\x00\x00", 3), false},
  };
  for (const Case& c : cases) {
    r->DeleteSprite(5);
    r->DeleteSprite(6);
    WriteAll(Path(), c.bytes);
    EXPECT_TRUE(r->BackupTextures(true)) << c.what;
    EXPECT_EQ(r->sprites[5].width > 0, c.firstRestored) << c.what;
    EXPECT_EQ(r->sprites[6].width, 0) << c.what;
  }
}

TEST_F(TextureBackup, RandomFilesNeverCrashTheRestore) {
  // A fixed seed makes every round reproducible. Ids up to 69999 exercise both sides of 65535.
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    Bytes bytes;
    // Small plausible headers now and then, so that some records get through.
    if (round % 3 == 0) bytes = Record(random() % 70000, random() % 5, random() % 5, random() % 80);
    const size_t tail = random() % 200;
    for (size_t i = 0; i < tail; ++i) bytes += char(random());
    WriteAll(Path(), bytes);
    EXPECT_TRUE(r->BackupTextures(true));
  }
}

TEST_F(TextureBackup, ASymbolicLinkAtTheNameIsNotFollowed) {
  std::string target = std::string(std::getenv("TMPDIR")) + "/elsewhere";
  WriteAll(target, "keep");
  ASSERT_EQ(symlink(target.c_str(), Path().c_str()), 0);
  MakeSprite(3, 2, 2, 0xFFFFFF);
  r->BackupTextures(false);
  // The symbolic link's target keeps its bytes after a save.
  EXPECT_EQ(ReadAll(target), "keep");
}

}  // namespace
