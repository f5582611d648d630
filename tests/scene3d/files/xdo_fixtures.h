// Object files written by the tests themselves, field by field from the
// binary layout (little-endian, independent of the system's own writer), and
// the helpers the object-file tests share: files in TMPDIR, memory files,
// the log.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/log_file.h"
#include "runtime/files/memory_file.h"
#include "tests/support/test_files.h"

// Bytes in the file's order.
class XdoBytes {
 public:
  XdoBytes& U8(uint8_t v) {
    bytes.push_back(char(v));
    return *this;
  }
  XdoBytes& U32(uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(char(v >> (8 * k)));
    return *this;
  }
  XdoBytes& I32(int32_t v) { return U32(uint32_t(v)); }
  XdoBytes& F32(float v) { return U32(std::bit_cast<uint32_t>(v)); }
  XdoBytes& F64(double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    U32(uint32_t(bits));
    return U32(uint32_t(bits >> 32));
  }
  std::string bytes;
};

struct XdoRecord {
  float x, y, z;
  uint8_t normal, palette;
};
struct XdoUv {
  float u, v;
};

// A version 2.0 file (or any version given, with full records): header,
// palette, texture pairs, then the frames.
inline std::string XdoFile(double version, const std::vector<uint32_t>& palette, const std::vector<XdoUv>& uvs,
                           const std::vector<std::vector<XdoRecord>>& frames) {
  XdoBytes b;
  b.U32(0x00C6B317).F64(version).I32(int32_t(frames.size())).I32(int32_t(palette.size())).I32(int32_t(uvs.size()));
  for (uint32_t word : palette) b.U32(word);
  for (const XdoUv& uv : uvs) b.F32(uv.u).F32(uv.v);
  for (const std::vector<XdoRecord>& frame : frames) {
    b.I32(int32_t(frame.size()));
    for (const XdoRecord& r : frame) b.F32(r.x).F32(r.y).F32(r.z).U8(r.normal).U8(r.palette);
  }
  return b.bytes;
}

// A quantised frame of an older version: origin, scale, then per vertex
// qx, qy, qz, normal, palette.
struct XdoQuantisedFrame {
  float origin[3];
  float scale[3];
  std::vector<std::vector<uint8_t>> records;
};
inline std::string XdoQuantisedFile(double version, const std::vector<uint32_t>& palette,
                                    const std::vector<XdoUv>& uvs, const std::vector<XdoQuantisedFrame>& frames) {
  XdoBytes b;
  b.U32(0x00C6B317).F64(version).I32(int32_t(frames.size())).I32(int32_t(palette.size())).I32(int32_t(uvs.size()));
  for (uint32_t word : palette) b.U32(word);
  for (const XdoUv& uv : uvs) b.F32(uv.u).F32(uv.v);
  for (const XdoQuantisedFrame& frame : frames) {
    b.I32(int32_t(frame.records.size()));
    for (float o : frame.origin) b.F32(o);
    for (float s : frame.scale) b.F32(s);
    for (const std::vector<uint8_t>& r : frame.records)
      for (uint8_t byte : r) b.U8(byte);
  }
  return b.bytes;
}

inline std::string TempFile(const std::string& leaf) { return TestTempDir() + "/" + leaf; }

// A file of these bytes in TMPDIR; its path.
inline std::string WriteTempFile(const std::string& leaf, const std::string& bytes) {
  const std::string path = TempFile(leaf);
  WriteFileBytes(path, bytes);
  return path;
}

// Bytes registered as a memory file for as long as the object lives.
class MemoryObjectFile {
 public:
  explicit MemoryObjectFile(const std::string& bytes) : bytes_(bytes.size() + 1, 0) {
    std::memcpy(bytes_.data(), bytes.data(), bytes.size());
    name_ = MemoryFileRegister(bytes_.data(), int64_t(bytes.size()));
  }
  ~MemoryObjectFile() { MemoryFileUnregister(bytes_.data()); }
  MemoryObjectFile(const MemoryObjectFile&) = delete;
  MemoryObjectFile& operator=(const MemoryObjectFile&) = delete;
  const DynString& name() const { return name_; }
  std::string bytes() const { return std::string(bytes_.data(), bytes_.size() - 1); }

 private:
  std::vector<char> bytes_;
  DynString name_;
};

inline std::string LogText() { return ReadFileBytes(LogFilePath().data); }
