// Loading objects from single object files and from object sets, on disk,
// from memory and from the packed archive, and saving their first part.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "tests/scene3d/pure_scene_fixture.h"
#include "runtime/files/pack_archive.h"
#include "scene3d/files/object_set.h"
#include "scene3d/commands/scene_build_commands.h"
#include "scene3d/commands/scene_file_commands.h"
#include "scene3d/commands/scene_object_commands.h"
#include "tests/runtime/files/archive_builder.h"
#include "xdo_fixtures.h"

namespace {

// Each test runs with the temporary folder as the working directory, so relative names and set
// entries resolve there, and with no archive unless UseArchive installs one.
class ObjectLoading : public PureSceneTest {
 protected:
  // The log is deleted first so that a later LogText() check sees only what this test wrote; the
  // old folder is saved before chdir so TearDown can return to it.
  void SetUp() override {
    PureSceneTest::SetUp();
    LogDeleteFile();
    char cwd[4096];
    // getcwd gives null when the path does not fit the 4096 bytes, and the assertion then stops
    // the test before chdir.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldFolder = cwd;
    ASSERT_EQ(chdir(TestTempDir().c_str()), 0);
    // No archive unless a test appends one to a program file.
    PackResetRecords(DynString(), DynString());
  }
  void TearDown() override {
    // The archive records are released before the folder changes back, so the next test starts
    // with none.
    PackReleaseRecords();
    EXPECT_EQ(chdir(oldFolder.c_str()), 0);
    PureSceneTest::TearDown();
  }
  // The archive appended to a program file of its own.
  void UseArchive(const std::vector<ArchiveEntry>& entries) {
    // The entries are built after the bytes "program bytes" and the same file is passed as both
    // names, so PackResetRecords finds the archive at the end of that file.
    const std::string program = WriteTempFile("program.bin", BuildArchive("program bytes", entries));
    PackResetRecords(DynString(program.c_str()), DynString(program.c_str()));
  }
  SceneObject& Object(int32_t id) { return scene->objects[id]; }
  std::string oldFolder;
};

// One triangle, one frame; x of its corners starts at x0.
std::string Triangle(float x0) {
  // The frame lists a zero entry before the three corners, so the tests read the first corner as
  // source[1].
  return XdoFile(2.0, {0xFFFFFFFF, 0x00FFFFFF}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
                 {{{0, 0, 0, 0, 0}, {x0, 0, 0, 5, 1}, {x0 + 2, 0, 0, 5, 1}, {x0, 2, 0, 5, 1}}});
}

// The corners (0,0), (2,0) and (0,2) give a centre x of (0+2+0)/3 = 2/3, and the distance from
// (2/3, 2/3) to (2,0) is sqrt(16/9 + 4/9) = sqrt(20)/3; one triangle gives a draw list of 3.
TEST_F(ObjectLoading, SingleFileBecomesATriangulatedBoundedPart) {
  const std::string path = WriteTempFile("tri.xdo", Triangle(0));
  ASSERT_TRUE(scene->LoadObject(DynString(path.c_str()), 12));
  const SceneObject& object = Object(12);
  EXPECT_EQ(object.used, 1);
  EXPECT_EQ(object.ownTextures, 0);
  ASSERT_EQ(object.parts.count, 1);
  EXPECT_EQ(object.textures.count, 0);
  const MeshObjectX& part = object.parts[0];
  EXPECT_EQ(part.drawList.count, 3);
  EXPECT_NEAR(part.frames[0].centre[0], 2.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(part.frames[0].radius, std::sqrt(20.0f) / 3.0f, 1e-5f);
  EXPECT_EQ(SceneGetTriangleCount(12), 1);
}

TEST_F(ObjectLoading, FailedLoadsLeaveTheObjectFree) {
  const std::string empty = WriteTempFile("empty.xdo", XdoFile(2.0, {}, {}, {{}, {}}));
  const std::string none = WriteTempFile("none.xdo", XdoFile(2.0, {}, {}, {}));
  const std::string good = WriteTempFile("tri.xdo", Triangle(0));
  // Each failing name is loaded over a slot just filled from the good file, so the check proves
  // that a failed load frees a used object rather than merely leaving it unused.
  for (const std::string& name : {empty, none, std::string(), TempFile("missing.xdo")}) {
    ASSERT_TRUE(scene->LoadObject(DynString(good.c_str()), 4));
    EXPECT_FALSE(scene->LoadObject(DynString(name.c_str()), 4)) << name;
    EXPECT_EQ(Object(4).used, 0) << name;
    EXPECT_EQ(Object(4).parts.count, 0) << name;
  }
  EXPECT_EQ(LogText(), "");  // frames without vertices are no read error
  // 4096 is past the object table, and the load is refused.
  EXPECT_FALSE(scene->LoadObject(DynString(good.c_str()), 4096));
}

TEST_F(ObjectLoading, CommandResolvesThroughTheArchive) {
  UseArchive({{"ship.xdo", Triangle(5)}, {"note.txt", "XDOA 1.1 0 0 0"}});
  // The name carries a folder that no archive entry has, yet it resolves to the archive's
  // "ship.xdo", whose first corner starts at x = 5.
  SceneLoadObject(DynString("models/ship.xdo"), 7);
  EXPECT_EQ(Object(7).used, 1);
  EXPECT_EQ(Object(7).parts[0].frames[0].source[1].x, 5.0f);
  // A name found nowhere frees the object; so does a file without vertices.
  SceneLoadObject(DynString("models/boat.xdo"), 7);
  EXPECT_EQ(Object(7).used, 0);
  SceneLoadObject(DynString("models/ship.xdo"), 7);
  // "note.txt" holds a text object with no vertices, so it frees the object that the reload of the
  // ship has just filled.
  SceneLoadObject(DynString("note.txt"), 7);
  EXPECT_EQ(Object(7).used, 0);
  EXPECT_EQ(Object(7).parts.count, 0);
}

TEST_F(ObjectLoading, SavingWritesPartZeroOnly) {
  const std::string a = WriteTempFile("a.xdo", Triangle(1));
  const std::string b = WriteTempFile("b.xdo", Triangle(30));
  const std::string set = WriteTempFile("two.set", ";XOS two parts\n[objects]\ncount=2\n1=a.xdo\n2=b.xdo\n");
  // The set's two parts come from Triangle(1) and Triangle(30); a first corner at x = 1 after
  // reloading shows that the saved file holds part 0 only.
  ASSERT_TRUE(scene->LoadObject(DynString(set.c_str()), 3));
  ASSERT_EQ(Object(3).parts.count, 2);
  const std::string saved = TempFile("saved.xdo");
  EXPECT_TRUE(SceneSaveObject(DynString(saved.c_str()), 3));
  ASSERT_TRUE(scene->LoadObject(DynString(saved.c_str()), 5));
  ASSERT_EQ(Object(5).parts.count, 1);
  EXPECT_EQ(Object(5).parts[0].frames[0].source[1].x, 1.0f);
}

TEST_F(ObjectLoading, SetEntriesAreRelativeToTheDescriptionsFolder) {
  ASSERT_EQ(mkdir(TempFile("scenes").c_str(), 0700), 0);
  WriteTempFile("scenes/a.xdo", Triangle(1));
  WriteTempFile("a.xdo", Triangle(2));
  // CR LF line ends and upper-case section and key names are read like plain ones.
  const std::string text = ";XOS\r\n[Objects]\r\nCOUNT=1\r\n1=a.xdo\r\n";
  WriteTempFile("scenes/hall.set", text);
  WriteTempFile("hall.set", text);
  const struct {
    std::string name;
    float x;
  } cases[] = {{TempFile("scenes/hall.set"), 1}, {"scenes/hall.set", 1}, {"scenes\\hall.set", 1}, {"hall.set", 2}};
  for (const auto& c : cases) {
    ASSERT_TRUE(scene->LoadObject(DynString(c.name.c_str()), 1)) << c.name;
    ASSERT_EQ(Object(1).parts.count, 1) << c.name;
    EXPECT_EQ(Object(1).parts[0].frames[0].source[1].x, c.x) << c.name;
    EXPECT_EQ(Object(1).parts[0].drawList.count, 3) << c.name;
  }
}

TEST_F(ObjectLoading, SetKeysAndTextureNumbers) {
  WriteTempFile("a.xdo", Triangle(0));
  const std::string set = WriteTempFile(
      "keys.set",
      ";XOS\n[TEXTURES]\ncount=0\n[Objects]\ncount=5\n1=a.xdo\n1ta=0\n1tb=1\n2=a.xdo\n2TA=3\n2tb=-4\n3=missing.xdo\n"
      "3ta=1\n4=a.xdo\n5=\n");
  ASSERT_TRUE(scene->LoadObject(DynString(set.c_str()), 2));
  const SceneObject& object = Object(2);
  EXPECT_EQ(object.used, 1);
  EXPECT_EQ(object.ownTextures, 1);
  EXPECT_EQ(object.textures.count, 0);
  ASSERT_EQ(object.parts.count, 5);
  // The expected numbers fit the key's value less one, with zero and negative values held at 0:
  // 2TA=3 gives 2, while 1tb=1 and 2tb=-4 give 0.
  const int32_t index1[5] = {0, 2, 0, 0, 0};
  const int32_t index2[5] = {0, 0, 0, 0, 0};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(object.parts[k].textureIndex1, index1[k]) << k;
    EXPECT_EQ(object.parts[k].textureIndex2, index2[k]) << k;
  }
  EXPECT_EQ(object.parts[3].frames.count, 1);
  EXPECT_EQ(object.parts[2].frames.count, 0);  // a file that cannot be read stays an empty part
  EXPECT_EQ(object.parts[4].frames.count, 0);
  // Parts 0, 1 and 3 hold one triangle each; the missing file and the empty entry add none.
  EXPECT_EQ(SceneGetTriangleCount(2), 3);
}

TEST_F(ObjectLoading, SetEntriesTakeTheFirstOfRepeatedKeysAndPlainNumbersOnly) {
  WriteTempFile("a.xdo", Triangle(0));
  const std::string set = WriteTempFile(
      "repeated.set",
      ";XOS\n[objects]\ncount=3\n02=a.xdo\n1=missing.xdo\n1=a.xdo\n2ta=4\n2TA=2\n+2tb=3\n2tbx=3\n3=a.xdo\n"
      "[objects]\n2=a.xdo\n2tb=5\n");
  ASSERT_TRUE(scene->LoadObject(DynString(set.c_str()), 2));
  const SceneObject& object = Object(2);
  ASSERT_EQ(object.parts.count, 3);
  // The first key "1" names missing.xdo and wins over the later "1=a.xdo".
  EXPECT_EQ(object.parts[0].frames.count, 0);  // the first "1" names a missing file
  EXPECT_EQ(object.parts[1].frames.count, 0);  // "02" is no key of part 2; the second section is not read
  // The first of 2ta=4 and 2TA=2 is taken, giving 3; "+2tb" and "2tbx" are not the key 2tb, so the
  // index stays 0.
  EXPECT_EQ(object.parts[1].textureIndex1, 3);
  EXPECT_EQ(object.parts[1].textureIndex2, 0);
  EXPECT_EQ(object.parts[2].frames.count, 1);
}

TEST_F(ObjectLoading, EmptyAndAbsurdSetsStillLoad) {
  const struct {
    const char* text;
    int32_t parts;
  } cases[] = {
      {";XOS\n[textures]\ncount=0\n[objects]\ncount=0\n", 0},
      {";XOS", 0},
      {";XOS\n[objects]\ncount=-5\n", 0},
      {";XOS\n[objects]\ncount=2000000000\n[textures]\ncount=2000000000\n", 0},  // more entries than lines
      {";XOS\n[objects]\ncount=3\n", 3},
      // 23 bytes hold at most five lines "k=x": a larger count reads as none.
      {";XOS\n[objects]\ncount=5\n", 5},
      {";XOS\n[objects]\ncount=6\n", 0},
  };
  // Every set here loads and marks the object as owning its textures, even when it yields no parts
  // at all.
  for (const auto& c : cases) {
    const std::string set = WriteTempFile("absurd.set", c.text);
    EXPECT_TRUE(scene->LoadObject(DynString(set.c_str()), 6)) << c.text;
    EXPECT_EQ(Object(6).used, 1) << c.text;
    EXPECT_EQ(Object(6).ownTextures, 1) << c.text;
    EXPECT_EQ(Object(6).parts.count, c.parts) << c.text;
    EXPECT_EQ(Object(6).textures.count, 0) << c.text;
  }
}

TEST_F(ObjectLoading, SetEntriesNeverBecomeMemoryFiles) {
  MemoryObjectFile part(Triangle(3));
  const std::string memoryName = part.name().data;
  // Named directly, and made up from a folder ending in "mem:/" and an entry
  // beginning with "/".
  ASSERT_EQ(mkdir(TempFile("mem:").c_str(), 0700), 0);
  WriteTempFile("direct.set", ";XOS\n[objects]\ncount=1\n1=" + memoryName + "\n");
  WriteTempFile("mem:/joined.set", ";XOS\n[objects]\ncount=1\n1=/" + memoryName.substr(6) + "\n");
  for (const char* set : {"direct.set", "mem:/joined.set"}) {
    ASSERT_TRUE(scene->LoadObject(DynString(set), 8)) << set;
    ASSERT_EQ(Object(8).parts.count, 1) << set;
    // Each set gives its one part, but the part has no frames: the name was not opened as the
    // memory file that holds the triangle.
    EXPECT_EQ(Object(8).parts[0].frames.count, 0) << set;
  }
  // A description read from memory has no folder: its entry names the
  // memory file's own address, which stays a plain name.
  MemoryObjectFile description(";XOS\n[objects]\ncount=1\n1=" + memoryName.substr(6) + "\n");
  ASSERT_TRUE(scene->LoadObject(description.name(), 8));
  EXPECT_EQ(Object(8).parts[0].frames.count, 0);
}

TEST_F(ObjectLoading, SetsFromTheArchiveResolveEntriesByName) {
  UseArchive({{"fleet.set", ";XOS\n[objects]\ncount=2\n1=ship.xdo\n2=boat.txt\n"},
              {"ship.xdo", Triangle(9)},
              {"boat.txt", "XDOA 1.1 0 1 255 0 0 3 0 0 1 0 2 0 1 3 0 0 0 0 0 1 1 0 0 0 0 1 0 1 0 0 0 1"}});
  // A set read from the archive finds its entries there by name, and the folder in the requested
  // name does not stop it.
  SceneLoadObject(DynString("data/fleet.set"), 10);
  const SceneObject& object = Object(10);
  EXPECT_EQ(object.used, 1);
  ASSERT_EQ(object.parts.count, 2);
  ASSERT_EQ(object.parts[0].frames.count, 1);
  EXPECT_EQ(object.parts[0].frames[0].source[1].x, 9.0f);
  ASSERT_EQ(object.parts[1].frames.count, 1);
  // "boat.txt" is read by the text reader, and its colour value 255 reaches the first corner as
  // 0xFF.
  EXPECT_EQ(object.parts[1].frames[0].source[1].colour, 0xFFu);
  EXPECT_EQ(SceneGetTriangleCount(10), 2);
  // A description on disk finds its entries in the archive as well.
  const std::string set = WriteTempFile("disk.set", ";XOS\n[objects]\ncount=1\n1=parts/ship.xdo\n");
  // The entry's folder "parts/" exists neither on disk nor in the archive, yet the archive's
  // ship.xdo is found.
  ASSERT_TRUE(scene->LoadObject(DynString(set.c_str()), 11));
  EXPECT_EQ(Object(11).parts[0].frames[0].source[1].x, 9.0f);
}

TEST(ObjectSetHead, OnlyTheFourBytesCount) {
  const uint8_t yes[4] = {';', 'X', 'O', 'S'};
  // The head differs from the one above only by the case of its second byte, and that is enough to
  // refuse it.
  const uint8_t no[4] = {';', 'x', 'O', 'S'};
  EXPECT_TRUE(ObjectSetIsDescription(yes));
  EXPECT_FALSE(ObjectSetIsDescription(no));
}

}  // namespace
