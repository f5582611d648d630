// Builds packed archives for tests: entries packed by method 1, the directory
// and the "vlX" trailer, with offsets from the start or from the end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/files/packed_buffer.h"

struct ArchiveEntry {
  std::string name;
  std::string data;
};

inline std::string PackMethod1(const std::string& data) {
  std::vector<uint8_t> work(kPackWorkAreaSize);
  PackedBuffer b{};
  b.workArea = work.data();
  b.method = 1;
  PackedBufferClear(b);
  PackedBufferPack(b, reinterpret_cast<const uint8_t*>(data.data()), int32_t(data.size()));
  std::string packed(reinterpret_cast<const char*>(b.bytes), size_t(b.byteCount));
  PackedBufferClear(b);
  return packed;
}

inline void PutI32(std::string& out, int32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(char(uint32_t(v) >> (8 * k)));
}

// The archive appended to prefix (the bytes of the file it ends). fromEnd:
// negative directory and data offsets.
inline std::string BuildArchive(const std::string& prefix, const std::vector<ArchiveEntry>& entries,
                                bool fromEnd = true) {
  std::string out = prefix;
  std::vector<int64_t> positions;
  std::vector<std::string> packed;
  for (const ArchiveEntry& e : entries) {
    positions.push_back(int64_t(out.size()));
    packed.push_back(PackMethod1(e.data));
    out += packed.back();
  }
  int64_t directory = int64_t(out.size());
  std::string dir;
  for (size_t i = 0; i < entries.size(); ++i) {
    dir.push_back(char(entries[i].name.size()));
    dir += entries[i].name;
    PutI32(dir, 0);  // data offset, filled in below
    PutI32(dir, int32_t(packed[i].size()));
  }
  dir.push_back(0);
  int64_t total = directory + int64_t(dir.size()) + 7;
  size_t at = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    at += 1 + entries[i].name.size();
    int64_t offset = fromEnd ? positions[i] - total : positions[i];
    std::string v;
    PutI32(v, int32_t(offset));
    dir.replace(at, 4, v);
    at += 8;
  }
  out += dir;
  out += "vlX";
  PutI32(out, int32_t(fromEnd ? directory - total : directory));
  return out;
}
