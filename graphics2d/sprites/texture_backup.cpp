// The texture backup file: every used sprite's picture as records of id,
// width, height and RGBA pixels (rows top first, little-endian numbers), in
// ascending id, in the temporary folder. The file is the program's own: it is
// created new, owner-only, never through a symbolic link, and a restore
// trusts no record it has not checked.
#include <cstdint>
#include <string>

#include "graphics2d/renderer.h"
#include "platform/files/files.h"
#include "runtime/files/file_stream.h"
#include "runtime/log_file.h"

namespace {

constexpr int32_t kBackupLastId = 65535;

bool WriteInt32(FileStream& stream, int32_t value) {
  uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                  static_cast<uint8_t>(value >> 24)};
  return StreamWrite(stream, b, 4);
}

bool SaveRecords(OpenGLSorvanti& r, FileStream& stream) {
  ImageBuffer image;
  for (int32_t id = 0; id <= kBackupLastId; ++id) {
    if (r.sprites[id].width <= 0) continue;
    if (!r.ReadSpritePixels(id, image)) continue;
    if (!WriteInt32(stream, id) || !WriteInt32(stream, image.width) || !WriteInt32(stream, image.height) ||
        !StreamWrite(stream, image.pixels, image.width * image.height * 4))
      return false;
  }
  return true;
}

}  // namespace

bool OpenGLSorvanti::BackupTextures(bool restore) {
  DynString path = MakeTextureBackupPath(this);
  if (!restore) {
    std::string line = std::string("move textures from mem to temp file\n   \"") + path.c_str() + "\"\n";
    LogAppend(line.c_str());
    FileDelete(path.c_str());
    PlatFileHandle handle = PlatFileCreate(path.c_str(), kPlatFileFixedName | kPlatFileExclusive);
    if (!handle) return false;
    FileStream stream;
    stream.handle = handle;
    bool ok = SaveRecords(*this, stream);
    ok = StreamClose(stream) && ok;
    LogAppend("   ...done\n");
    return ok;
  }

  LogAppend("restoring textures from temp file\n");
  FileStream stream;
  if (!StreamOpen(stream, path.c_str(), true)) return false;
  ImageBuffer image;
  for (int32_t records = 0; records <= kBackupLastId && stream.position < stream.size; ++records) {
    int32_t id = -1, w = 0, h = 0;
    if (stream.size - stream.position < 12 || !StreamReadInt32(stream, id) || !StreamReadInt32(stream, w) ||
        !StreamReadInt32(stream, h))
      break;
    // A record that names no sprite, has no sensible size or runs past the
    // end of the file ends the restore.
    if (id < 0 || id > kBackupLastId || !ImageSizeAcceptable(w, h) ||
        stream.size - stream.position < static_cast<int64_t>(w) * h * 4)
      break;
    image.Resize(w, h);
    if (!StreamRead(stream, image.pixels, w * h * 4)) break;
    CreateSpriteFromImage(id, image, static_cast<int32_t>(spriteColourKey), false);
  }
  StreamClose(stream);
  FileDelete(path.c_str());
  LogAppend("   ...done\n");
  return true;
}
