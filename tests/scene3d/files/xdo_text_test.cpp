// The text object file: its tokens, the part a file becomes, and the files
// it refuses with the read-error report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/scene3d/pure_scene_fixture.h"
#include "scene3d/commands/scene_object_commands.h"
#include "scene3d/files/xdo_input_internal.h"
#include "scene3d/files/xdo_text_model.h"
#include "xdo_fixtures.h"

namespace {

// Every test starts with the log deleted, so LogText() shows only that test's report.
class XdoText : public PureSceneTest {
 protected:
  void SetUp() override {
    PureSceneTest::SetUp();
    LogDeleteFile();
  }
};

// One red triangle with normals: (0, 0, 0), (1, 0, 0), (0, 1, 0).
const char* kTriangle = "XDOA 1.1 0 1 255 0 0 3 0 0 1 0 2 0 1 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1";

// The tokens of text, read one after another as numbers, until none is left.
struct TokenRun {
  std::vector<float> values;
  XdoTokenStatus last;
};
// Reads until the status is anything but kRead. run.last keeps the status that stopped the loop:
// kMissing at a clean end of input, or kTooLong for an oversized token.
TokenRun ReadNumbers(const std::string& text) {
  MemoryObjectFile file(text);
  XdoInput input;
  EXPECT_TRUE(input.Open(file.name().data));
  // The buffer must hold a token together with the separators read before it.
  char token[kXdoTokenSize];
  TokenRun run;
  for (;;) {
    const float value = XdoReadTextNumber(token, input, run.last);
    if (run.last != XdoTokenStatus::kRead) break;
    run.values.push_back(value);
  }
  return run;
}

// Space, tab, CR and LF separate tokens. '#' starts a comment even right after a digit, as "12#x"
// shows. A word such as abc reads as 0 and still counts as read; 1e-50 underflows to 0 and -1e50
// to minus infinity.
TEST(XdoTextTokens, NumbersAndComments) {
  const std::string longComment(512, 'x');
  const struct {
    std::string text;
    std::vector<float> values;
  } cases[] = {
      {"1 2\t3\r\n4", {1, 2, 3, 4}},
      {"12#x 99\n7", {12, 7}},
      {"# a comment line\n  5 # another\n#\n6", {5, 6}},
      {"1e2 abc -2.5 .5 +3", {100, 0, -2.5f, 0.5f, 3}},
      {"1.1 1e-50 -1e50", {1.1f, 0, -std::numeric_limits<float>::infinity()}},
      {"#" + longComment + "5 9", {5, 9}},  // after 512 bytes a comment line goes on as tokens
      {"#" + longComment.substr(1) + "5 9", {9}},
      {"", {}},
      {"  \n\t # only a comment", {}},
  };
  // In the long comments the 512 bytes after '#' are skipped. With 512 x's, '5' then starts a
  // token; with 511, the skipped bytes end in '5', so only 9 remains.
  for (const auto& c : cases) {
    const TokenRun run = ReadNumbers(c.text);
    EXPECT_EQ(run.values, c.values) << c.text.substr(0, 40);
    EXPECT_EQ(run.last, XdoTokenStatus::kMissing) << c.text.substr(0, 40);
  }
}

// A 1023-character token fits, but a 1024-character one does not. Leading separators count as
// well: 1000 spaces plus 23 digits fit, while 1001 newlines plus 23 digits overflow.
TEST(XdoTextTokens, ATokenWithItsSeparatorsFitsTheBuffer) {
  const std::string token1023 = std::string(1022, '0') + "7";
  EXPECT_EQ(ReadNumbers(token1023).values, std::vector<float>{7});
  EXPECT_EQ(ReadNumbers(token1023 + "0").last, XdoTokenStatus::kTooLong);
  EXPECT_EQ(ReadNumbers(std::string(1000, ' ') + std::string(23, '1')).values.size(), 1u);
  EXPECT_EQ(ReadNumbers(std::string(1001, '\n') + std::string(23, '1')).last, XdoTokenStatus::kTooLong);
  // A comment's text takes no place of the buffer; its line end does.
  EXPECT_EQ(ReadNumbers("#" + std::string(500, 'c') + "\n" + std::string(1000, ' ') + "42").values,
            std::vector<float>{42});
  // The separator that ended a token belongs to that token's read.
  EXPECT_EQ(ReadNumbers(" 1 " + std::string(1022, ' ') + "2").values, (std::vector<float>{1, 2}));
  // After " 1 ", the next read holds 1022 or 1023 spaces plus "2". That is 1023 bytes, which fit,
  // or 1024, which are too long.
  EXPECT_EQ(ReadNumbers(" 1 " + std::string(1023, ' ') + "2").last, XdoTokenStatus::kTooLong);
}

// The file holds version 1.1, no texture pairs, and one polygon coloured 255 0 0 with three
// corners given as vertex and pair: 0 0, 1 0, 2 0. Then comes one frame of three vertices, each
// with a position and a normal.
TEST_F(XdoText, TriangleFileGivesAFanOfThreeCorners) {
  const std::string path = WriteTempFile("triangle.txt", kTriangle);
  MeshObjectX part;
  ASSERT_TRUE(part.LoadXdo(DynString(path.c_str())));
  EXPECT_EQ(part.normalsDone, 1u);
  ASSERT_EQ(part.frames.count, 1);
  const GrowArray<MeshVertex>& s = part.frames[0].source;
  ASSERT_EQ(s.count, 4);
  // Source entry 0 is a marker with the special word 0xFFFFFFFD, white and all zero; the corners
  // follow at 1 to 3.
  EXPECT_EQ(s[0].colour, 0xFFFFFFFDu);
  EXPECT_EQ(s[0].r + s[0].g + s[0].b + s[0].a, 4.0f);
  EXPECT_EQ(s[0].x + s[0].nz + s[0].u, 0.0f);
  const float corners[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  for (int k = 0; k < 3; ++k) {
    const MeshVertex& v = s[k + 1];
    EXPECT_EQ(v.x, corners[k][0]);
    EXPECT_EQ(v.y, corners[k][1]);
    EXPECT_EQ(v.z, corners[k][2]);
    EXPECT_EQ(v.nz, 1.0f);
    // Red 255 lands in the low byte, giving the word 0x000000FF.
    EXPECT_EQ(v.colour, 0x000000FFu);
    EXPECT_EQ(v.r, 1.0f);
    EXPECT_EQ(v.g, 0.0f);
    EXPECT_EQ(v.a, 1.0f);
    EXPECT_EQ(v.u + v.v, 0.0f);  // no texture pairs
  }
  // The palette holds the marker's word and the polygon's colour, so the corners use entry 1.
  ASSERT_EQ(part.palette.count, 2);
  EXPECT_EQ(s[1].paletteIndex, 1);
  EXPECT_EQ(LogText(), "");

  ASSERT_TRUE(scene->LoadObject(DynString(path.c_str()), 9));
  EXPECT_EQ(SceneGetTriangleCount(9), 1);
}

// Version 1.0 vertices carry only x, y and z. The loader builds the normals from the face, whose
// normal lies along z, and either sign is accepted.
TEST_F(XdoText, FilesBeforeVersionOneOneGetNormalsBuilt) {
  const std::string path =
      WriteTempFile("old.txt", "XDOA 1.0 0 1 255 0 0 3 0 0 1 0 2 0 1 3 0 0 0 1 0 0 0 1 0");
  MeshObjectX part;
  ASSERT_TRUE(part.LoadXdo(DynString(path.c_str())));
  EXPECT_EQ(part.normalsDone, 1u);
  const GrowArray<MeshVertex>& s = part.frames[0].source;
  ASSERT_EQ(s.count, 4);
  for (int k = 1; k < 4; ++k) {
    EXPECT_EQ(s[k].nx, 0.0f);
    EXPECT_EQ(s[k].ny, 0.0f);
    EXPECT_EQ(std::fabs(s[k].nz), 1.0f);  // the face's own normal, unit length
  }
}

TEST_F(XdoText, ColoursTexturePairsAndIntegerFields) {
  // Two texture pairs; a polygon whose red is 256, green 1 and blue -3.9
  // (integers keep their lowest 8 bits; -3.9 truncates to -3); a square of
  // four corners with texture pairs 1, 0, 1, 0; two frames.
  const std::string text =
      "XDOA 1.1\n2 0.25 0.75  1 0\n"
      "1\n256 1 -3.9 4.7  0 1 1 0 2 1 3 0\n"
      "2\n4 0 0 0 0 0 1  1 0 0 0 0 1  1 1 0 0 0 1  0 1 0 0 0 1\n"
      "4 0 0 5 0 0 1  1 0 5 0 0 1  1 1 5 0 0 1  0 1 5 0 0 1\n";
  MemoryObjectFile file(text);
  MeshObjectX part;
  ASSERT_TRUE(part.LoadXdo(file.name()));
  EXPECT_EQ(file.bytes(), text);  // reading leaves a memory file as it was
  ASSERT_EQ(part.frames.count, 2);
  const GrowArray<MeshVertex>& s = part.frames[0].source;
  ASSERT_EQ(s.count, 5);
  // The colour keeps the low bytes 0, 1 and 0xFD, with red lowest, which gives 0x00FD0100.
  EXPECT_EQ(s[1].colour, 0x00FD0100u);
  // Corner 0 uses pair 1, (1, 0), and corner 1 uses pair 0, (0.25, 0.75); each v is read negated.
  EXPECT_EQ(s[1].u, 1.0f);
  EXPECT_EQ(s[1].v, -0.0f);
  EXPECT_EQ(s[2].u, 0.25f);
  EXPECT_EQ(s[2].v, -0.75f);
  EXPECT_EQ(part.frames[1].source[3].z, 5.0f);
  ASSERT_TRUE(scene->LoadObject(file.name(), 2));
  EXPECT_EQ(SceneGetTriangleCount(2), 2);  // four corners give a fan of two
}

// The version must not exceed 1.1, and the header word must be exactly "XDOA". Each count is
// checked against the bytes left and each index against its table or frame. Every later frame must
// hold as many vertices as the polygons use.
TEST_F(XdoText, DamagedFilesAreRefusedWithTheReadErrorReport) {
  std::string manyFrames;
  for (int f = 0; f < 3000; ++f) manyFrames += "1 0 0 0 0 0 0\n";
  // One polygon of 2000 corners, each corner being vertex 0 with pair 0. The frame count and its
  // one-vertex frames are appended per case.
  std::string wide = "XDOA 1.1 0 1 0 0 0 2000";
  for (int k = 0; k < 2000; ++k) wide += " 0 0";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"version 1.2", "XDOA 1.2 0 0 0"},
      {"version just above 1.1", "XDOA 1.10001 0 0 0"},
      {"header with more letters", "XDOA1 1.1 0 0 0"},
      {"header in small letters", "xdoa 1.1 0 0 0"},
      {"empty file", ""},
      {"only separators", " \n\t "},
      {"neither text nor binary", "\x17\xB3\xC6"},
      {"ends before the last number", std::string(kTriangle, std::strlen(kTriangle) - 2)},
      {"ends after the header", "XDOA 1.1"},
      {"negative texture pair count", "XDOA 1.1 -1 0 0"},
      {"negative polygon count", "XDOA 1.1 0 -1 0"},
      {"negative corner count", "XDOA 1.1 0 1 0 0 0 -3 1"},
      {"negative frame count", "XDOA 1.1 0 0 -1"},
      {"negative vertex count", "XDOA 1.1 0 0 1 -1"},
      {"texture pairs past the bytes left", "XDOA 1.1 1000000 0 0"},
      {"polygons past the bytes left", "XDOA 1.1 0 100000 0 0 0 0"},
      {"corners past the bytes left", "XDOA 1.1 0 1 0 0 0 3000000 0 0"},
      {"frames past the bytes left", "XDOA 1.1 0 0 2000000000"},
      {"texture index past the pairs", "XDOA 1.1 1 0 0 1 0 0 0 3 0 0 1 1 2 0 1 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1"},
      {"negative texture index", "XDOA 1.1 1 0 0 1 0 0 0 3 0 -1 1 0 2 0 1 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1"},
      {"vertex index past a frame", "XDOA 1.1 0 1 0 0 0 3 0 0 1 0 3 0 1 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1"},
      {"negative vertex index", "XDOA 1.1 0 1 0 0 0 3 0 0 -1 0 2 0 1 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1"},
      {"a later frame short of vertices",
       "XDOA 1.1 0 1 255 0 0 3 0 0 1 0 2 0 2 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1 2 0 0 0 0 0 1 1 0 0 0 0 1"},
      {"token over the buffer", "XDOA 1.1 " + std::string(1100, '1') + " 0 0"},
      {"separators over the buffer", "XDOA 1.1" + std::string(1100, ' ') + "0 0 0"},
      {"polygons built over too many frames", wide + " 3000\n" + manyFrames},
  };
  for (const auto& c : cases) {
    LogDeleteFile();
    const std::string path = WriteTempFile("damaged.txt", c.text);
    MeshObjectX part;
    EXPECT_FALSE(part.LoadXdo(DynString(path.c_str()))) << c.name;
    EXPECT_EQ(part.frames.count, 0) << c.name;
    EXPECT_EQ(LogText(), "# read error\n" + path + "\n") << c.name;
  }
  // The same polygons over fewer frames make an object of reasonable size.
  std::string fewFrames;
  for (int f = 0; f < 100; ++f) fewFrames += "1 0 0 0 0 0 0\n";
  // The same 2000 corners over 100 frames load, while 3000 frames are refused, although both files
  // are well formed.
  MemoryObjectFile fine(wide + " 100\n" + fewFrames);
  MeshObjectX part;
  EXPECT_TRUE(part.LoadXdo(fine.name()));
  EXPECT_EQ(part.frames.count, 100);
}

// Every prefix of the triangle file is refused, from the empty file to the one that stops just
// before the last digit.
TEST_F(XdoText, EveryTruncationIsRefused) {
  const std::string text = kTriangle;
  for (size_t n = 0; n < text.size(); ++n) {
    MemoryObjectFile file(text.substr(0, n));
    MeshObjectX part;
    EXPECT_FALSE(part.LoadXdo(file.name())) << n;
  }
}

}  // namespace
