// The binary object file: files written field by field from the layout load
// with the geometry they describe, the writer's output is byte-exact, damaged
// files are refused with the read-error report, and a failed save keeps the
// old file.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "platform/files/files_fake.h"
#include "tests/scene3d/pure_scene_fixture.h"
#include "scene3d/commands/scene_build_commands.h"
#include "scene3d/commands/scene_file_commands.h"
#include "scene3d/files/xdo_normal_table_internal.h"
#include "xdo_fixtures.h"

namespace {

// Every test starts with the log deleted, so LogText() holds only the lines that test caused.
// TearDown removes any installed write fake even when a failed ASSERT has already returned from
// the test body.
class XdoBinary : public PureSceneTest {
 protected:
  void SetUp() override {
    PureSceneTest::SetUp();
    LogDeleteFile();
  }
  void TearDown() override {
    FileWriteFakeRemove();
    PureSceneTest::TearDown();
  }
};

// Two frames of three vertices, two palette words, three texture pairs.
std::string ValidFile() {
  // Each frame record takes 14 bytes: three floats, a normal byte and a palette byte. A frame is
  // its 4-byte vertex count plus 3 * 14, or 46 bytes, so the whole file comes to 24 + 8 + 24 + 2 *
  // 46 = 148 bytes.
  return XdoFile(2.0, {0x00112233, 0xFFFFFFFF}, {{0.5f, 0.25f}, {1, 0}, {0, 1}},
                 {{{1, 2, 3, 5, 0}, {4, 5, 6, 0, 1}, {7, 8, 9, 161, 0}},
                  {{-1, -2, -3, 5, 0}, {-4, -5, -6, 0, 1}, {-7, -8, -9, 161, 0}}});
}

// The file stores a normal only as an index into XdoNormalTable, so a loaded vertex must hold that
// entry's components exactly, not merely a close value.
void ExpectNormal(const MeshVertex& v, int32_t entry) {
  EXPECT_EQ(v.nx, XdoNormalTable[entry][0]);
  EXPECT_EQ(v.ny, XdoNormalTable[entry][1]);
  EXPECT_EQ(v.nz, XdoNormalTable[entry][2]);
}

TEST_F(XdoBinary, VersionTwoFileGivesItsRecords) {
  const std::string path = WriteTempFile("two.xdo", ValidFile());
  MeshObjectX part;
  ASSERT_TRUE(part.LoadXdo(DynString(path.c_str())));
  EXPECT_EQ(part.normalsDone, 1u);
  ASSERT_EQ(part.palette.count, 2);
  EXPECT_EQ(part.palette[0], 0x00112233u);
  ASSERT_EQ(part.frames.count, 2);
  const GrowArray<MeshVertex>& f0 = part.frames[0].source;
  ASSERT_EQ(f0.count, 3);
  EXPECT_EQ(f0[1].x, 4.0f);
  EXPECT_EQ(f0[1].z, 6.0f);
  EXPECT_EQ(part.frames[1].source[2].y, -8.0f);
  ExpectNormal(f0[0], 5);
  ExpectNormal(f0[2], 161);
  EXPECT_EQ(f0[0].u, 0.5f);
  EXPECT_EQ(f0[0].v, 0.25f);  // version 2.0 holds v as the part does
  EXPECT_EQ(part.frames[1].source[0].v, 0.25f);  // pair i serves vertex i of every frame
  EXPECT_EQ(f0[0].colour, 0x00112233u);
  EXPECT_EQ(f0[0].paletteIndex, 0);
  // The palette word is read with its low byte as red and its third byte as blue, so 0x00112233
  // gives r = 0x33 / 255 and b = 0x11 / 255.
  EXPECT_FLOAT_EQ(f0[0].r, 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(f0[0].b, 0x11 / 255.0f);
  EXPECT_EQ(f0[0].a, 1.0f);
  EXPECT_EQ(f0[1].colour, 0xFFFFFFFFu);
  EXPECT_EQ(f0[1].paletteIndex, 1);
  EXPECT_EQ(f0[1].r + f0[1].g + f0[1].b + f0[1].a, 4.0f);  // a special word is white
  EXPECT_EQ(f0[0].tangent[0], 0.0f);  // not written by version 2.0
  EXPECT_EQ(part.drawList.count, 0);  // reading does not triangulate
  EXPECT_EQ(LogText(), "");
}

TEST_F(XdoBinary, QuantisedFilesDecodePositionsAndNegateV) {
  const std::vector<XdoQuantisedFrame> frames = {
      {{0, 0, 0}, {1, 1, 1}, {{0, 255, 128, 5, 0}, {1, 2, 3, 161, 1}}},
      {{128, 128, 128}, {0.5f, 0.5f, 0.5f}, {{0, 255, 128, 5, 0}, {1, 2, 3, 161, 1}}}};
  // Every version from the lowest accepted, 1.02, up to just under 2.0 takes the quantised layout
  // and must give the same result.
  for (double version : {1.02, 1.5, 1.99}) {
    const std::string path =
        WriteTempFile("old.xdo", XdoQuantisedFile(version, {0x00FF0000, 0xFFFFFFFC}, {{0.25f, 0.75f}, {1, -1}}, frames));
    MeshObjectX part;
    ASSERT_TRUE(part.LoadXdo(DynString(path.c_str()))) << version;
    ASSERT_EQ(part.frames.count, 2);
    const MeshVertex& a = part.frames[0].source[0];
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.y, 255.0f);
    EXPECT_EQ(a.z, 128.0f);
    const MeshVertex& b = part.frames[1].source[0];
    // A position comes out as (q - origin) * scale on each axis. For frame 1 that is (0 - 128) *
    // 0.5 = -64, (255 - 128) * 0.5 = 63.5 and (128 - 128) * 0.5 = 0; frame 0, with origin 0 and
    // scale 1, gives q unchanged.
    EXPECT_EQ(b.x, -64.0f);
    EXPECT_EQ(b.y, 63.5f);
    EXPECT_EQ(b.z, 0.0f);
    // Quantised versions negate v on reading, so 0.75 becomes -0.75 and -1 becomes 1. Version 2.0
    // does not negate.
    EXPECT_EQ(a.u, 0.25f);
    EXPECT_EQ(a.v, -0.75f);
    EXPECT_EQ(part.frames[0].source[1].v, 1.0f);
    ExpectNormal(a, 5);
    for (int k = 0; k < 3; ++k) {
      // These versions hold no tangents, so both tangent and bitangent take table entry 0.
      EXPECT_EQ(a.tangent[k], XdoNormalTable[0][k]);
      EXPECT_EQ(a.bitangent[k], XdoNormalTable[0][k]);
    }
    EXPECT_EQ(a.colour, 0x00FF0000u);
    EXPECT_EQ(a.b, 1.0f);
    // The special word 0xFFFFFFFC is kept as the vertex colour, while its red channel reads as 1.
    EXPECT_EQ(part.frames[0].source[1].colour, 0xFFFFFFFCu);
    EXPECT_EQ(part.frames[0].source[1].r, 1.0f);
  }
}

TEST_F(XdoBinary, VersionsOutsideTheRangeAreRefusedWithTheirLogLines) {
  const struct {
    double version;
    const char* line;
  } cases[] = {{1.01, "Wrong .xdo version: 1.01. Can use 1.02-2.00\n"},
               {2.01, "Wrong .xdo version: 2.01. Can use 1.02-2.00\n"},
               {-3.0, "Wrong .xdo version: -3.00. Can use 1.02-2.00\n"}};
  for (const auto& c : cases) {
    LogDeleteFile();
    const std::string path = WriteTempFile("version.xdo", XdoFile(c.version, {0}, {{0, 0}}, {{{1, 2, 3, 0, 0}}}));
    MeshObjectX part;
    EXPECT_FALSE(part.LoadXdo(DynString(path.c_str())));
    EXPECT_EQ(part.frames.count, 0);
    EXPECT_EQ(LogText(), std::string(c.line) + "# read error\n" + path + "\n");
  }
}

// None of these is a damaged file, so no read-error report is written.
TEST_F(XdoBinary, EmptyNameAndMissingFileFailWithoutALogLine) {
  MeshObjectX part;
  EXPECT_FALSE(part.LoadXdo(DynString()));
  EXPECT_FALSE(part.LoadXdo(DynString(TempFile("missing.xdo").c_str())));
  EXPECT_FALSE(part.LoadXdo(DynString("mem://      10.  123456")));  // a range nobody handed out
  EXPECT_EQ(LogText(), "");
}

// The same 148 bytes, read through a memory-file name, give the same geometry as the file on disk.
TEST_F(XdoBinary, MemoryFilesAreRead) {
  MemoryObjectFile file(ValidFile());
  MeshObjectX part;
  ASSERT_TRUE(part.LoadXdo(file.name()));
  EXPECT_EQ(part.frames[1].source[1].x, -4.0f);
}

// Offsets into ValidFile: header 24, palette 8, texture pairs 24, so frame 0
// starts at 56 and frame 1 at 56 + 4 + 3 * 14 = 102.
void PutI32(std::string& bytes, size_t at, int32_t value) {
  // Writes the low byte first, as XdoBytes::U32 does, so the patched field reads back as value.
  for (int k = 0; k < 4; ++k) bytes[at + k] = char(uint32_t(value) >> (8 * k));
}

// The three header counts sit at 12, 16 and 20, and frame 0's vertex count at 56. In a record the
// normal byte follows the three floats at +12 and the palette byte is at +13. So 102 + 4 + 14 + 13
// is the palette byte of frame 1's second record.
TEST_F(XdoBinary, DamagedFilesAreRefusedWithTheReadErrorReport) {
  const struct {
    const char* name;
    size_t at;
    int32_t value;
    // When true, only the single byte at `at` is overwritten, with the low byte of value;
    // otherwise a 4-byte little-endian field is written.
    bool byte;
  } cases[] = {
      {"negative frame count", 12, -1, false},
      {"negative palette count", 16, -1, false},
      {"negative texture pair count", 20, -2147483647 - 1, false},
      {"frames past the bytes left", 12, 1000000, false},
      {"texture pairs past the bytes left", 20, 0x40000000, false},
      {"palette over 256 entries", 16, 257, false},
      {"negative vertex count", 56, -1, false},
      {"more vertices than texture pairs", 56, 4, false},
      {"frame 1 with another vertex count", 102, 2, false},
      {"normal index past the table", 56 + 4 + 12, 162, true},
      {"palette index past the palette", 56 + 4 + 13, 2, true},
      {"palette index past the palette in frame 1", 102 + 4 + 14 + 13, 255, true},
  };
  const std::string valid = ValidFile();
  // Every offset in the cases assumes exactly this size.
  ASSERT_EQ(valid.size(), 148u);
  for (const auto& c : cases) {
    LogDeleteFile();
    std::string bytes = valid;
    if (c.byte) {
      bytes[c.at] = char(c.value);
    } else {
      PutI32(bytes, c.at, c.value);
    }
    const std::string path = WriteTempFile("damaged.xdo", bytes);
    MeshObjectX part;
    EXPECT_FALSE(part.LoadXdo(DynString(path.c_str()))) << c.name;
    // A refused file leaves neither frames nor palette behind. The log holds only the report, with
    // no line naming the cause.
    EXPECT_EQ(part.frames.count, 0) << c.name;
    EXPECT_EQ(part.palette.count, 0) << c.name;
    EXPECT_EQ(LogText(), "# read error\n" + path + "\n") << c.name;
  }
}

TEST_F(XdoBinary, EveryTruncationIsRefused) {
  const std::string valid = ValidFile();
  // Covers every prefix from 0 to 147 bytes, both on disk and as a memory file, so no cut point in
  // the layout may end in a successful read.
  for (size_t n = 0; n < valid.size(); ++n) {
    for (bool inMemory : {false, true}) {
      LogDeleteFile();
      MemoryObjectFile memory(valid.substr(0, n));
      const std::string path = WriteTempFile("cut.xdo", valid.substr(0, n));
      MeshObjectX part;
      EXPECT_FALSE(part.LoadXdo(inMemory ? memory.name() : DynString(path.c_str()))) << n;
      EXPECT_EQ(part.frames.count, 0) << n;
      // Only the first 13 characters are compared: "# read error" and its newline.
      EXPECT_EQ(LogText().substr(0, 13), "# read error\n") << n;
    }
  }
}

// The zero vector gives entry 0. Every entry is unit length within 1e-5 and maps back to its own
// index, so a table normal written and read again is exact.
TEST_F(XdoBinary, NearestTableEntryStandsForANormal) {
  EXPECT_EQ(XdoNearestNormalIndex(0, 0, 1), 5);
  EXPECT_EQ(XdoNearestNormalIndex(0, 0, 2), 5);  // made unit length first
  EXPECT_EQ(XdoNearestNormalIndex(0, 0, 0), 0);
  for (int32_t i = 0; i < kXdoNormalCount; ++i) {
    const float* t = XdoNormalTable[i];
    EXPECT_NEAR(t[0] * t[0] + t[1] * t[1] + t[2] * t[2], 1.0f, 1e-5f) << i;
    EXPECT_EQ(XdoNearestNormalIndex(t[0], t[1], t[2]), i) << i;
  }
  // Two entries are pinned to exact float values, so any change to the table is caught.
  EXPECT_EQ(XdoNormalTable[1][1], 0.238856f);
  EXPECT_EQ(XdoNormalTable[161][2], -0.425325f);
}

// A strip of three vertices with given normals: frame 0's source holds the
// strip marker and the three vertices.
void BuildSmallPart(int32_t id) {
  // Each SceneSetVertexNormal applies to the SceneAddVertex after it. As the expected file shows,
  // (0, 0, 2) is written as entry 5 and the third normal as entry 0.
  SceneSetNormalMode(0);
  SceneBeginObject(id);
  SceneSetVertexNormal(0, 0, 1);
  SceneAddVertex(0, 0, 0, 0.25, 0.5, 0x0000FF);
  SceneSetVertexNormal(0, 0, 2);
  SceneAddVertex(1, 0, 0, 1, 0, 0x00FF00);
  SceneSetVertexNormal(-0.525731, 0, 0.850651);
  SceneAddVertex(0, 1.5, -2, 0, 1, 0x0000FF);
  SceneEndObject();
}

TEST_F(XdoBinary, WrittenFileIsByteExact) {
  BuildSmallPart(3);
  const std::string path = TempFile("small.xdo");
  ASSERT_TRUE(SceneSaveObject(DynString(path.c_str()), 3));
  // The expected frame starts with a marker record at the origin, with palette word 0xFFFFFFFE and
  // pair (0, 0). The two colours given become palette entries 1 and 2, and the third vertex reuses
  // entry 1. Each v appears negated: 0.5 as -0.5, 0 as -0.0 and 1 as -1.
  const std::string expected =
      XdoFile(2.0, {0xFFFFFFFE, 0x0000FF, 0x00FF00}, {{0, 0}, {0.25f, -0.5f}, {1, -0.0f}, {0, -1}},
              {{{0, 0, 0, 0, 0}, {0, 0, 0, 5, 1}, {1, 0, 0, 5, 2}, {0, 1.5f, -2, 0, 1}}});
  const std::string written = ReadFileBytes(path);
  EXPECT_EQ(written, expected);
  // The first four bytes are the magic 0x00C6B317, low byte first. Then comes 2.0 as a
  // little-endian double, whose only nonzero byte is its last, 0x40.
  EXPECT_EQ(written.substr(0, 12), std::string("\x17\xB3\xC6\x00\x00\x00\x00\x00\x00\x00\x00\x40", 12));
}

TEST_F(XdoBinary, WrittenPartReadsBackWithTheSameGeometry) {
  SceneSetNormalMode(2);
  SceneBeginObject(1);
  // Builds two frames of six vertices each; positions depend on the frame, but uvs and colours do
  // not.
  for (int frame = 0; frame < 2; ++frame) {
    SceneSetBuildFrame(frame);
    for (int i = 0; i < 6; ++i)
      SceneAddVertex(i + frame, i % 2, i * 0.5, i * 0.125, 1 - i * 0.25, i < 3 ? 0x102030 : 0x405060);
  }
  SceneEndObject();
  // Taken after SceneEndObject, so it is the part that SaveObject writes.
  const MeshObjectX& built = scene->objects[1].parts[0];
  const std::string path = TempFile("round.xdo");
  ASSERT_TRUE(scene->SaveObject(DynString(path.c_str()), 1));
  MeshObjectX read;
  ASSERT_TRUE(read.LoadXdo(DynString(path.c_str())));
  ASSERT_EQ(read.frames.count, 2);
  ASSERT_EQ(read.palette.count, built.palette.count);
  for (int32_t p = 0; p < built.palette.count; ++p) EXPECT_EQ(read.palette[p], built.palette[p]);
  for (int32_t f = 0; f < 2; ++f) {
    const GrowArray<MeshVertex>& a = built.frames[f].source;
    const GrowArray<MeshVertex>& b = read.frames[f].source;
    ASSERT_EQ(a.count, b.count);
    for (int32_t i = 0; i < a.count; ++i) {
      EXPECT_EQ(b[i].x, a[i].x);
      EXPECT_EQ(b[i].y, a[i].y);
      EXPECT_EQ(b[i].z, a[i].z);
      // The file holds one set of texture pairs for all frames, so every frame's uv is compared
      // with frame 0's.
      EXPECT_EQ(b[i].u, built.frames[0].source[i].u);
      EXPECT_EQ(b[i].v, built.frames[0].source[i].v);
      EXPECT_EQ(b[i].paletteIndex, a[i].paletteIndex);
      EXPECT_EQ(b[i].colour, a[i].colour);
      // Normals survive only as table indices, so the normal read back must be the table entry
      // nearest the built one.
      ExpectNormal(b[i], XdoNearestNormalIndex(a[i].nx, a[i].ny, a[i].nz));
    }
  }
}

// Reports any entry in the temp directory whose name contains leaf without being leaf itself. A
// failed save must leave no such extra file named after its target.
bool HasTemporaryFiles(const std::string& leaf) {
  DIR* dir = opendir(TestTempDir().c_str());
  bool found = false;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != ".." && name != leaf && name.find(leaf) != std::string::npos) found = true;
  }
  closedir(dir);
  return found;
}

TEST_F(XdoBinary, SavesThatCannotWriteKeepTheOldFile) {
  BuildSmallPart(2);
  const std::string path = WriteTempFile("kept.xdo", "old contents");
  const DynString name(path.c_str());
  for (int variant = 0; variant < 2; ++variant) {
    FileWriteFake fake;
    if (variant == 0) fake.spaceLeft = 20;  // the disk fills up in the middle
    else fake.closeFails = true;
    FileWriteFakeInstall(&fake);
    EXPECT_FALSE(SceneSaveObject(name, 2)) << variant;
    FileWriteFakeRemove();
    // Both a full disk and a failing close must leave the old bytes in place and no extra file
    // behind.
    EXPECT_EQ(ReadFileBytes(path), "old contents") << variant;
    EXPECT_FALSE(HasTemporaryFiles("kept.xdo")) << variant;
  }
  // A part without frames touches nothing; a memory-file name is refused.
  MeshObjectX empty;
  // A part without frames fails before the target file is touched.
  EXPECT_FALSE(empty.SaveXdo(name));
  EXPECT_EQ(ReadFileBytes(path), "old contents");
  MemoryObjectFile memory("12345678");
  EXPECT_FALSE(scene->SaveObject(memory.name(), 2));
  EXPECT_EQ(memory.bytes(), "12345678");
  EXPECT_FALSE(scene->SaveObject(name, 7));  // an object without parts
  // A save that succeeds replaces the file.
  EXPECT_TRUE(SceneSaveObject(name, 2));
  // The replaced file now starts with the magic bytes instead of "old contents".
  EXPECT_EQ(ReadFileBytes(path).substr(0, 3), "\x17\xB3\xC6");
}

// Copies of a valid part are changed into shapes the format cannot store. Neither save may create
// the file, and the unchanged part then saves.
TEST_F(XdoBinary, PartsTheFormatCannotHoldAreNotWritten) {
  BuildSmallPart(4);
  MeshObjectX& part = scene->objects[4].parts[0];
  const std::string path = TempFile("unstorable.xdo");
  MeshObjectX uneven = part;
  uneven.frames.Reserve(2);
  // Raising the count without adding vertices gives frame 1 a different vertex count from frame 0.
  uneven.frames.count = 2;
  EXPECT_FALSE(uneven.SaveXdo(DynString(path.c_str())));  // frame 1 has no vertices
  MeshObjectX wide = part;
  // Pushing 300 more words takes the palette past the 256 entries the reader accepts.
  for (uint32_t w = 0; w < 300; ++w) wide.palette.Push(w);
  EXPECT_FALSE(wide.SaveXdo(DynString(path.c_str())));
  EXPECT_FALSE(PathExists(path));
  EXPECT_TRUE(part.SaveXdo(DynString(path.c_str())));
}

}  // namespace
