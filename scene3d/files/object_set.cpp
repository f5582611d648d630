// Loading an object set: its pictures become textures the object owns, its
// object files its parts.
#include "scene3d/files/object_set.h"

#include <string>

#include "graphics2d/images/image_passes.h"
#include "graphics2d/images/image_readers.h"
#include "graphics2d/sprites/sprite_table.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/ini_document.h"
#include "runtime/files/memory_file.h"
#include "runtime/files/pack_archive.h"
#include "scene3d/scene.h"
#include "scene3d/scene_gl_names.h"
#include "values/text/number_text.h"

namespace {

// The folder of the description, with its last separator; empty when it has
// none. A description read from memory has no folder: its entries would
// otherwise become memory-file names.
std::string FolderOf(const char* name) {
  if (IsMemoryFileName(name)) return std::string();
  const std::string text(name);
  const size_t last = text.find_last_of("\\/");
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// The number of entries a section declares. Every entry takes a line of the
// description, so a count beyond the description's length is no count of a
// real file: it reads as none, and nothing is reserved for it.
int32_t DeclaredCount(const IniDocument& document, const char* section, int64_t descriptionBytes) {
  const int32_t count = StrToInt(IniGet(document, DynString(section), DynString("count"), DynString("0")));
  return count > 0 && count <= descriptionBytes ? count : 0;
}

DynString Entry(const IniDocument& document, const char* section, const std::string& key) {
  return IniGet(document, DynString(section), DynString(key.c_str()), DynString("0"));
}

// Resolves an entry's file through the packed archive into the name to read
// (a disk path, or the memory copy of an archive entry); false when the entry
// names a memory file or resolves nowhere.
bool ResolveEntry(const std::string& folder, const DynString& file, DynString& resolved) {
  if (IsMemoryFileName(file.data)) return false;
  resolved = DynString((folder + file.data).c_str());
  if (IsMemoryFileName(resolved.data)) return false;
  return PackResolveName(resolved) == 1;
}

// A picture as a new texture name; 0 when no reader accepts it, or while
// there is no GL context to hold a texture.
uint32_t LoadPicture(const DynString& path, uint32_t colourKey) {
  if (!SceneGlAvailable()) return 0;
  ImageBuffer image;
  if (!ImageReadAny(image, path.data, static_cast<int32_t>(colourKey), TextureSideLimit())) return 0;
  // Colour-keyed pictures: transparent pixels take their neighbours' colour,
  // so that filtering does not draw a fringe of the key colour.
  if (image.alphaFromFile == 0) ImageBleedTransparentPixels(image);
  uint32_t texture = 0;
  if (!TextureCreateFromImage(image, 0, 0, 0, 0, texture, nullptr, false, false)) return 0;
  return texture;
}

// A 1-based picture number as an index into the object's texture table:
// numbers of 0 and below select the first picture too.
int32_t TextureIndex(const DynString& value) {
  const int32_t number = StrToInt(value);
  return number > 0 ? number - 1 : 0;
}

}  // namespace

bool ObjectSetIsDescription(const uint8_t head[4]) {
  return head[0] == ';' && head[1] == 'X' && head[2] == 'O' && head[3] == 'S';
}

bool ObjectSetLoad(const DynString& name, SceneObject& object, uint32_t colourKey) {
  object.used = 1;
  object.ownTextures = 1;
  FileStream stream;
  const int64_t bytes = StreamOpen(stream, name.data) ? StreamSize(stream) : 0;
  StreamClose(stream);
  IniDocument document;
  IniParse(document, name);
  const std::string folder = FolderOf(name.data);

  const int32_t pictures = DeclaredCount(document, "textures", bytes);
  object.textures.Reserve(pictures);
  for (int32_t i = 0; i < pictures; ++i) object.textures[i] = 0;
  object.textures.count = pictures;
  for (int32_t i = 0; i < pictures; ++i) {
    DynString path;
    if (ResolveEntry(folder, Entry(document, "textures", std::to_string(i + 1)), path))
      object.textures[i] = LoadPicture(path, colourKey);
  }

  const int32_t parts = DeclaredCount(document, "objects", bytes);
  object.parts.Reserve(parts);
  object.parts.count = parts;
  for (int32_t k = 0; k < parts; ++k) {
    MeshObjectX& part = object.parts[k];
    const std::string number = std::to_string(k + 1);
    DynString path;
    if (ResolveEntry(folder, Entry(document, "objects", number), path)) part.LoadXdo(path);
    part.textureIndex1 = TextureIndex(Entry(document, "objects", number + "ta"));
    part.textureIndex2 = TextureIndex(Entry(document, "objects", number + "tb"));
    part.Triangulate();
    Sorvanti3D::ComputeBounds(part);
  }
  // Only read: nothing is ever written back to the description.
  IniEmpty(document);
  return true;
}
