// Reading a part from an object file: the binary form (versions 1.02 to 2.0;
// below 2.0 with quantised positions), else the text form. The binary format
// trusts its counts and indices; this reader does not. Every count is bounded
// by the bytes the file has left before anything is reserved for it, and a
// negative count, a palette over 256 entries, a normal index past the table,
// a palette index past the palette, a frame of more vertices than texture
// pairs or of another vertex count than frame 0, and a file that ends early
// are refused with the read-error report.
#include <cstdio>
#include <string>

#include "runtime/log_file.h"
#include "scene3d/mesh/mesh_object.h"
#include "scene3d/files/xdo_binary_format_internal.h"
#include "scene3d/files/xdo_input_internal.h"
#include "scene3d/files/xdo_normal_table_internal.h"
#include "scene3d/files/xdo_text_model.h"

namespace {

enum class ReadResult { kRead, kReadError, kMallocError };

// A colour word as the four floats a vertex carries with it.
struct PaletteColour {
  float r, g, b, a;
};

struct BinaryHeader {
  double version = 0;
  int32_t frameCount = 0;
  int32_t paletteCount = 0;
  int32_t uvCount = 0;
};

void LogWrongVersion(double version) {
  char line[512];
  std::snprintf(line, sizeof line, "Wrong .xdo version: %.2f. Can use 1.02-%.2f\n", version, kXdoVersionWritten);
  LogAppend(line);
}

ReadResult ReadPalette(XdoInput& input, int32_t count, GrowArray<uint32_t>& palette, PaletteColour colours[]) {
  palette.growStep = palette.firstAllocation = 1;
  if (!palette.TryReserve(count)) return ReadResult::kMallocError;
  const uint8_t* words = input.Take(count * 4);  // at most 1 KB
  if (!words) return ReadResult::kReadError;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t word = XdoU32(words + i * 4);
    palette[i] = word;
    MeshVertex probe;
    MeshVertexSetColour(probe, word);
    colours[i] = {probe.r, probe.g, probe.b, probe.a};
  }
  palette.count = count;
  return ReadResult::kRead;
}

// The texture pairs, u and v interleaved; oldFile: v is stored negated.
ReadResult ReadUvs(XdoInput& input, int32_t count, bool oldFile, GrowArray<float>& uvs) {
  uvs.growStep = uvs.firstAllocation = 1;
  if (count > INT32_MAX / 2 || !uvs.TryReserve(count * 2)) return ReadResult::kMallocError;
  constexpr int32_t kPairsPerTake = XdoInput::kBlockSize / 8;
  for (int32_t done = 0; done < count;) {
    const int32_t n = count - done < kPairsPerTake ? count - done : kPairsPerTake;
    const uint8_t* p = input.Take(n * 8);
    if (!p) return ReadResult::kReadError;
    for (int32_t i = 0; i < n; ++i, p += 8) {
      uvs[(done + i) * 2] = XdoF32(p);
      const float v = XdoF32(p + 4);
      uvs[(done + i) * 2 + 1] = oldFile ? -v : v;
    }
    done += n;
  }
  uvs.count = count * 2;
  return ReadResult::kRead;
}

// What every vertex of a frame needs besides its own record.
struct FrameContext {
  const GrowArray<uint32_t>* palette;
  const PaletteColour* colours;
  const float* uvs;
  bool quantised;
  float origin[3];
  float scale[3];
};

// Fills vertex i from its record; false for an index outside its table.
inline bool FillVertex(const FrameContext& c, const uint8_t* record, int32_t i, MeshVertex& v) {
  uint8_t normalIndex;
  uint8_t paletteIndex;
  if (c.quantised) {
    v.x = (static_cast<float>(record[0]) - c.origin[0]) * c.scale[0];
    v.y = (static_cast<float>(record[1]) - c.origin[1]) * c.scale[1];
    v.z = (static_cast<float>(record[2]) - c.origin[2]) * c.scale[2];
    normalIndex = record[3];
    paletteIndex = record[4];
    const float* first = XdoNormalTable[0];
    for (int32_t k = 0; k < 3; ++k) v.tangent[k] = v.bitangent[k] = first[k];
  } else {
    v.x = XdoF32(record);
    v.y = XdoF32(record + 4);
    v.z = XdoF32(record + 8);
    normalIndex = record[12];
    paletteIndex = record[13];
  }
  if (normalIndex >= kXdoNormalCount || paletteIndex >= c.palette->count) return false;
  const float* normal = XdoNormalTable[normalIndex];
  v.nx = normal[0];
  v.ny = normal[1];
  v.nz = normal[2];
  v.u = c.uvs[i * 2];
  v.v = c.uvs[i * 2 + 1];
  v.colour = (*c.palette)[paletteIndex];
  v.paletteIndex = paletteIndex;
  const PaletteColour& rgba = c.colours[paletteIndex];
  v.r = rgba.r;
  v.g = rgba.g;
  v.b = rgba.b;
  v.a = rgba.a;
  return true;
}

ReadResult ReadFrame(XdoInput& input, FrameContext& c, int32_t uvCount, int32_t expected,
                     GrowArray<MeshVertex>& source) {
  const uint8_t* countBytes = input.Take(4);
  if (!countBytes) return ReadResult::kReadError;
  const int32_t count = XdoI32(countBytes);
  if (count < 0 || count > uvCount || (expected >= 0 && count != expected)) return ReadResult::kReadError;
  const int32_t recordSize = c.quantised ? kXdoQuantisedRecordSize : kXdoRecordSize;
  if (c.quantised) {
    const uint8_t* p = input.Take(kXdoQuantisedFrameHeader);
    if (!p) return ReadResult::kReadError;
    for (int32_t k = 0; k < 3; ++k) {
      c.origin[k] = XdoF32(p + 4 * k);
      c.scale[k] = XdoF32(p + 12 + 4 * k);
    }
  }
  if (int64_t{count} * recordSize > input.Remaining()) return ReadResult::kReadError;
  if (!source.TryReserve(count)) return ReadResult::kMallocError;
  const int32_t perTake = XdoInput::kBlockSize / recordSize;
  for (int32_t done = 0; done < count;) {
    const int32_t n = count - done < perTake ? count - done : perTake;
    const uint8_t* p = input.Take(n * recordSize);
    if (!p) return ReadResult::kReadError;
    for (int32_t i = done; i < done + n; ++i, p += recordSize) {
      if (!FillVertex(c, p, i, source[i])) return ReadResult::kReadError;
    }
    done += n;
  }
  source.count = count;
  return ReadResult::kRead;
}

ReadResult ReadBinary(XdoInput& input, MeshObject& part) {
  const uint8_t* h = input.Take(kXdoHeaderSize - 4);
  if (!h) return ReadResult::kReadError;
  BinaryHeader header;
  header.version = XdoF64(h);
  header.frameCount = XdoI32(h + 8);
  header.paletteCount = XdoI32(h + 12);
  header.uvCount = XdoI32(h + 16);
  if (!(header.version >= kXdoOldestVersion && header.version <= kXdoVersionWritten)) {
    LogWrongVersion(header.version);
    return ReadResult::kReadError;
  }
  const bool quantised = header.version < kXdoVersionWritten;
  if (header.frameCount < 0 || header.paletteCount < 0 || header.uvCount < 0 ||
      header.paletteCount > kXdoPaletteLimit)
    return ReadResult::kReadError;
  const int64_t frameHeader = quantised ? 4 + kXdoQuantisedFrameHeader : 4;
  if (int64_t{header.paletteCount} * 4 + int64_t{header.uvCount} * 8 + int64_t{header.frameCount} * frameHeader >
      input.Remaining())
    return ReadResult::kReadError;

  PaletteColour colours[kXdoPaletteLimit];
  ReadResult result = ReadPalette(input, header.paletteCount, part.palette, colours);
  if (result != ReadResult::kRead) return result;
  GrowArray<float> uvs;
  result = ReadUvs(input, header.uvCount, quantised, uvs);
  if (result != ReadResult::kRead) return result;

  if (!part.frames.TryReserve(header.frameCount)) return ReadResult::kMallocError;
  part.frames.count = header.frameCount;
  FrameContext context{&part.palette, colours, uvs.data, quantised, {}, {}};
  for (int32_t f = 0; f < header.frameCount; ++f) {
    const int32_t expected = f == 0 ? -1 : part.frames[0].source.count;
    result = ReadFrame(input, context, header.uvCount, expected, part.frames[f].source);
    if (result != ReadResult::kRead) return result;
  }
  part.normalsDone = 1;
  return ReadResult::kRead;
}

}  // namespace

bool MeshObject::LoadXdo(const DynString& fileName) {
  Clear(true);
  if (fileName.length == 0) return false;
  XdoInput input;
  if (!input.Open(fileName.data)) return false;
  const uint8_t* magic = input.Take(4);
  ReadResult result;
  if (magic && XdoU32(magic) == kXdoMagic) {
    result = ReadBinary(input, *this);
    input.Close();
  } else {
    input.Close();
    XdoTextModel model;
    result = XdoReadText(model, fileName.data) ? ReadResult::kRead : ReadResult::kReadError;
    if (result == ReadResult::kRead && !BuildFromXdoText(model)) result = ReadResult::kMallocError;
  }
  if (result == ReadResult::kRead) return true;
  LogAppend(result == ReadResult::kMallocError ? "# malloc error\n" : "# read error\n");
  LogAppend((std::string(fileName.data) + "\n").c_str());
  Clear(true);
  return false;
}
