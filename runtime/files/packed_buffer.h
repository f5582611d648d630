// PackedBuffer: packs bytes into a packed stream and unpacks such a stream.
// Method 1 is LZO1X-1 behind a 4-byte little-endian size prefix (the format of
// the packed archive's entries); every other method value selects the engine's
// own LZSS coder with its 2048-byte ring.
#pragma once
#include <cstdint>

// The LZSS packer's history table: 4096 buckets of 16 input positions.
constexpr int32_t kPackWorkAreaSize = 4096 * 16 * 4;
constexpr int32_t kPackRingSize = 2048;

struct PackedBuffer {
  uint8_t* workArea;   // 262144 bytes, owned by the creator; LZSS packer only
  uint8_t* bytes;      // output, owned by the buffer; null when none
  int32_t byteCount;
  uint8_t ring[kPackRingSize];  // the last 2048 LZSS output bytes
  uint16_t ringPos;
  int32_t method;
};

void PackedBufferClear(PackedBuffer& buffer);
void PackedBufferAppendByte(PackedBuffer& buffer, uint8_t b);
// Enters position at the front of the bucket of (a, b); returns the bucket.
int32_t* PackedBufferHistoryPush(PackedBuffer& buffer, int32_t a, int32_t b, int32_t position);
// Results: the number of bytes in `bytes` (also byteCount); 0 on failure.
int32_t PackedBufferUnpack(PackedBuffer& buffer, const uint8_t* source, int32_t sourceLength);
int32_t PackedBufferPack(PackedBuffer& buffer, const uint8_t* source, int32_t n);
