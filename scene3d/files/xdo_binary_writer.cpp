// Writing a part as a version 2.0 binary object file. The whole file is put
// together in memory and handed to the platform in one piece, which writes it
// to a temporary file beside the target and renames that over the target
// only when every byte and the close succeeded: a failed save never costs the
// old file.
#include <cstring>
#include <string>

#include "platform/files/folders.h"
#include "runtime/files/memory_file.h"
#include "runtime/system/system_name.h"
#include "scene3d/mesh/mesh_object.h"
#include "scene3d/files/xdo_binary_format_internal.h"
#include "scene3d/files/xdo_normal_table_internal.h"

namespace {

void PutU32(std::string& out, uint32_t value) {
  const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
  out.append(bytes, 4);
}
void PutF32(std::string& out, float value) { PutU32(out, std::bit_cast<uint32_t>(value)); }
void PutF64(std::string& out, double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  PutU32(out, static_cast<uint32_t>(bits));
  PutU32(out, static_cast<uint32_t>(bits >> 32));
}

// Whether the file would read back as this part: the format names a colour
// with one byte, and every frame has frame 0's vertex count.
bool Storable(const MeshObject& part) {
  if (part.palette.count > kXdoPaletteLimit) return false;
  const int32_t count = part.frames[0].source.count;
  for (int32_t f = 0; f < part.frames.count; ++f) {
    const GrowArray<MeshVertex>& source = part.frames[f].source;
    if (source.count != count) return false;
    for (int32_t i = 0; i < count; ++i) {
      if (source[i].paletteIndex >= part.palette.count) return false;
    }
  }
  return true;
}

}  // namespace

bool MeshObject::SaveXdo(const DynString& fileName) const {
  if (frames.count <= 0) return false;
  if (IsMemoryFileName(fileName.data)) return false;
  SystemName name;
  if (!SystemNameMake(fileName.data, name) || !name.text[0]) return false;
  if (!Storable(*this)) return false;

  const GrowArray<MeshVertex>& first = frames[0].source;
  std::string out;
  out.reserve(static_cast<size_t>(kXdoHeaderSize + palette.count * 4 + first.count * 8 +
                                  int64_t{frames.count} * (4 + int64_t{first.count} * kXdoRecordSize)));
  PutU32(out, kXdoMagic);
  PutF64(out, kXdoVersionWritten);
  PutU32(out, static_cast<uint32_t>(frames.count));
  PutU32(out, static_cast<uint32_t>(palette.count));
  PutU32(out, static_cast<uint32_t>(first.count));
  for (int32_t i = 0; i < palette.count; ++i) PutU32(out, palette[i]);
  for (int32_t i = 0; i < first.count; ++i) {
    PutF32(out, first[i].u);
    PutF32(out, first[i].v);
  }
  for (int32_t f = 0; f < frames.count; ++f) {
    const GrowArray<MeshVertex>& source = frames[f].source;
    PutU32(out, static_cast<uint32_t>(source.count));
    for (int32_t i = 0; i < source.count; ++i) {
      const MeshVertex& v = source[i];
      PutF32(out, v.x);
      PutF32(out, v.y);
      PutF32(out, v.z);
      const char indices[2] = {static_cast<char>(XdoNearestNormalIndex(v.nx, v.ny, v.nz)),
                               static_cast<char>(v.paletteIndex)};
      out.append(indices, 2);
    }
  }
  return PlatFileWriteReplace(name.text, out.data(), static_cast<int64_t>(out.size()));
}
