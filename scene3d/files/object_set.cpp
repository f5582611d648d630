// Loading an object set: its pictures become textures the object owns, its
// object files its parts.
#include "scene3d/files/object_set.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

// The most entries "k=x" (k = 1, 2, ...), one line each, that a description
// of this many bytes can hold.
int64_t EntriesThatFit(int64_t bytes) {
  int64_t entries = 0, first = 1, lineBytes = 4;  // "1=x\n"
  while (bytes > 0 && first <= INT32_MAX) {
    const int64_t block = 9 * first;  // the numbers with this many digits
    const int64_t fit = std::min(block, bytes / lineBytes);
    entries += fit;
    if (fit < block) break;
    bytes -= fit * lineBytes;
    first *= 10;
    ++lineBytes;
  }
  return entries;
}

// The number of entries a section declares. Every entry takes a line of the
// description, so a count beyond what the description can hold is no count
// of a real file: it reads as none, and nothing is reserved for it. This
// keeps what a description costs before its entries are resolved (a part
// record each) within a few dozen bytes per byte of the description.
int32_t DeclaredCount(const IniDocument& document, const char* section, int64_t descriptionBytes) {
  const int32_t count = StrToInt(IniGet(document, DynString(section), DynString("count"), DynString("0")));
  return count > 0 && count <= EntriesThatFit(descriptionBytes) ? count : 0;
}

// The keys of an entry: its number alone ("3"), or followed by "ta" or "tb".
enum EntryKey : int32_t { kFile = 0, kUnit0 = 1, kUnit1 = 2 };

// The entries' keys of one section, found in one pass over its pairs: a
// lookup per key of every entry would cost entries x pairs. Only the keys
// IniGet would match for an entry number up to count are kept, the first of
// each counting, as IniGet takes it.
class EntryKeys {
 public:
  EntryKeys(const IniDocument& document, const char* name, int32_t count)
      : section_(IniFindSection(document, DynString(name))) {
    if (section_ == nullptr) return;
    for (int32_t i = 0; i < section_->pairs.count; ++i) {
      int32_t number = 0;
      EntryKey key = kFile;
      if (Parse(section_->pairs[i].key.data, count, number, key)) found_.push_back({number, key, i});
    }
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
      if (a.number != b.number) return a.number < b.number;
      return a.key != b.key ? a.key < b.key : a.pair < b.pair;
    });
  }

  // The value of an entry's key, else "0" (IniGet's default here). Entries
  // are asked for by rising number, each one's keys in the order above.
  DynString Value(int32_t number, EntryKey key) {
    while (next_ < found_.size() &&
           (found_[next_].number < number || (found_[next_].number == number && found_[next_].key < key))) {
      ++next_;
    }
    if (next_ < found_.size() && found_[next_].number == number && found_[next_].key == key)
      return section_->pairs[found_[next_].pair].value;
    return DynString("0");
  }

 private:
  struct Found {
    int32_t number;
    EntryKey key;
    int32_t pair;
  };

  // A number 1 to count in decimal, without sign or leading zero, then
  // nothing, "ta" or "tb" (no case): the keys IniGet matches for it.
  static bool Parse(const char* text, int32_t count, int32_t& number, EntryKey& key) {
    if (*text < '1' || *text > '9') return false;
    int64_t n = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
      n = n * 10 + (*text - '0');
      if (n > count) return false;
    }
    number = static_cast<int32_t>(n);
    if (*text == 0) {
      key = kFile;
      return true;
    }
    if ((text[0] != 't' && text[0] != 'T') || text[1] == 0 || text[2] != 0) return false;
    if (text[1] == 'a' || text[1] == 'A') {
      key = kUnit0;
    } else if (text[1] == 'b' || text[1] == 'B') {
      key = kUnit1;
    } else {
      return false;
    }
    return true;
  }

  const IniSection* section_;
  std::vector<Found> found_;
  size_t next_ = 0;
};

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
  EntryKeys pictureKeys(document, "textures", pictures);
  for (int32_t i = 0; i < pictures; ++i) {
    DynString path;
    if (ResolveEntry(folder, pictureKeys.Value(i + 1, kFile), path)) object.textures[i] = LoadPicture(path, colourKey);
  }

  const int32_t parts = DeclaredCount(document, "objects", bytes);
  object.parts.Reserve(parts);
  object.parts.count = parts;
  EntryKeys partKeys(document, "objects", parts);
  for (int32_t k = 0; k < parts; ++k) {
    MeshObjectX& part = object.parts[k];
    DynString path;
    if (ResolveEntry(folder, partKeys.Value(k + 1, kFile), path)) part.LoadXdo(path);
    part.textureIndex1 = TextureIndex(partKeys.Value(k + 1, kUnit0));
    part.textureIndex2 = TextureIndex(partKeys.Value(k + 1, kUnit1));
    part.Triangulate();
    Sorvanti3D::ComputeBounds(part);
  }
  // Only read: nothing is ever written back to the description.
  IniEmpty(document);
  return true;
}
