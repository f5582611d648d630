// Object sets with pictures under Xvfb: the pictures become textures the
// object owns (colour-keyed as sprites are), a picture that cannot be read
// leaves its entry 0, and freeing the object deletes the textures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scene3d/gl_scene_fixture.h"
#include "runtime/files/pack_archive.h"
#include "scene3d/commands/scene_file_commands.h"
#include "xdo_fixtures.h"

namespace {

using ObjectSetPictures = GlSceneTest;

// A 24-bit BMP of one row of pixels given as 0x00BBGGRR colours.
std::string BmpRow(const std::vector<uint32_t>& colours) {
  const int32_t width = int32_t(colours.size());
  const int32_t row = (width * 3 + 3) & ~3;
  XdoBytes b;
  b.U8('B').U8('M').U32(54 + row).U32(0).U32(54);
  b.U32(40).I32(width).I32(1).U8(1).U8(0).U8(24).U8(0).U32(0).U32(row).U32(0).U32(0).U32(0).U32(0);
  for (uint32_t c : colours) b.U8(uint8_t(c >> 16)).U8(uint8_t(c >> 8)).U8(uint8_t(c));
  for (int32_t k = width * 3; k < row; ++k) b.U8(0);
  return b.bytes;
}

// Texel (x, 0) of a texture as 0xAABBGGRR.
uint32_t Texel(uint32_t texture, int32_t x) {
  std::vector<uint32_t> texels(16 * 16);
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return texels[size_t(x)];
}

TEST_F(ObjectSetPictures, PicturesBecomeOwnedTextures) {
  PackResetRecords(DynString(), DynString());
  WriteTempFile("keyed.bmp", BmpRow({0x8000FF, 0x00FF00}));  // the sprite colour key, then green
  WriteTempFile("a.xdo", XdoFile(2.0, {0xFFFFFFFF, 0xFFFFFF}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
                                 {{{0, 0, 0, 0, 0}, {0, 0, 0, 5, 1}, {1, 0, 0, 5, 1}, {0, 1, 0, 5, 1}}}));
  const std::string set = WriteTempFile(
      "pictures.set",
      ";XOS\n[textures]\ncount=3\n1=keyed.bmp\n2=missing.png\n3=keyed.bmp\n[objects]\ncount=1\n1=a.xdo\n1ta=3\n"
      "1tb=2\n");
  ASSERT_TRUE(scene->LoadObject(DynString(set.c_str()), 20));
  const SceneObject& object = scene->objects[20];
  ASSERT_EQ(object.textures.count, 3);
  const uint32_t first = object.textures[0];
  const uint32_t third = object.textures[2];
  EXPECT_TRUE(glIsTexture(first));
  EXPECT_EQ(object.textures[1], 0u);
  EXPECT_TRUE(glIsTexture(third));
  EXPECT_NE(first, third);
  EXPECT_EQ(object.parts[0].textureIndex1, 2);
  EXPECT_EQ(object.parts[0].textureIndex2, 1);
  // The key colour became transparent.
  EXPECT_EQ(Texel(first, 0) >> 24, 0u);
  EXPECT_EQ(Texel(first, 1), 0xFF00FF00u);

  SceneLoadObject(DynString(), 20);  // frees the object and its textures
  EXPECT_FALSE(glIsTexture(first));
  EXPECT_FALSE(glIsTexture(third));
  EXPECT_EQ(scene->objects[20].textures.count, 0);
  PackReleaseRecords();
}

}  // namespace
