// The binary object file's layout, shared by its reader and its writer. All
// fields are little-endian on every host; f32 and f64 are IEEE 754.
//
//   u32 magic 0x00C6B317, f64 version, i32 frameCount, i32 paletteCount,
//   i32 uvCount, paletteCount u32 colour words, uvCount {f32 u, f32 v},
//   then per frame i32 vertexCount and the vertex records:
//     version 2.0:    f32 x, y, z; u8 normalIndex; u8 paletteIndex
//     below 2.0:      f32[3] origin, f32[3] scale before the records, then
//                     u8 qx, qy, qz; u8 normalIndex; u8 paletteIndex, the
//                     position being (q - origin) x scale per axis
//
// Vertex i of a frame takes texture pair i, so no frame has more vertices than
// there are pairs. Versions before 2.0 store v with the opposite sign.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

constexpr uint32_t kXdoMagic = 0x00C6B317;
constexpr double kXdoVersionWritten = 2.0;
constexpr double kXdoOldestVersion = 1.02;
constexpr int32_t kXdoHeaderSize = 24;
constexpr int32_t kXdoPaletteLimit = 256;  // a vertex names its colour with one byte
constexpr int32_t kXdoRecordSize = 14;
constexpr int32_t kXdoQuantisedRecordSize = 5;
constexpr int32_t kXdoQuantisedFrameHeader = 24;  // origin and scale

inline uint32_t XdoU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t XdoI32(const uint8_t* p) { return static_cast<int32_t>(XdoU32(p)); }
inline float XdoF32(const uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) {
    float value;
    std::memcpy(&value, p, 4);
    return value;
  }
  return std::bit_cast<float>(XdoU32(p));
}
inline double XdoF64(const uint8_t* p) {
  const uint64_t bits = uint64_t(XdoU32(p)) | uint64_t(XdoU32(p + 4)) << 32;
  return std::bit_cast<double>(bits);
}
