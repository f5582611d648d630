#include "runtime/files/packed_buffer.h"

#include <lzo/lzo1x.h>

#include <cstring>

#include "runtime/data/byte_allocation.h"

namespace {

constexpr int32_t kBucketSize = 16;
constexpr int32_t kGrowStep = 1024;
constexpr int32_t kWindow = 2047;
constexpr int32_t kMaxMatch = 17;
constexpr int32_t kMinMatch = 3;

// The library must be set up once before its first use.
bool LzoReady() {
  static const bool ready = lzo_init() == LZO_E_OK;
  return ready;
}

// One work memory for every method-1 packing of the process.
lzo_voidp LzoWorkMemory() {
  alignas(16) static uint8_t memory[LZO1X_1_MEM_COMPRESS];
  return memory;
}

void StoreU32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

uint32_t LoadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t PackLzo(PackedBuffer& buffer, const uint8_t* source, int32_t n) {
  if (n < 0 || !LzoReady()) return 0;
  // Room as the library documents for incompressible input (n + n/16 + 67),
  // which is more than n + n/64 + 23 asks for small and large inputs alike.
  uint64_t room = uint64_t(n) + uint64_t(n) / 16 + 64 + 3;
  buffer.bytes = BytesAllocate(room + 4);
  lzo_uint outLength = lzo_uint(room);
  if (lzo1x_1_compress(source, lzo_uint(n), buffer.bytes + 4, &outLength, LzoWorkMemory()) != LZO_E_OK) return 0;
  StoreU32(buffer.bytes, uint32_t(n));
  buffer.byteCount = int32_t(outLength + 4);
  return buffer.byteCount;
}

int32_t UnpackLzo(PackedBuffer& buffer, const uint8_t* source, int32_t sourceLength) {
  if (sourceLength < 4 || !LzoReady()) return 0;
  uint64_t n = LoadU32(source);
  // An LZO1X stream yields at most 255 bytes per input byte (a run of zero
  // bytes in a length field); a prefix beyond that cannot be true.
  uint64_t packed = uint64_t(sourceLength) - 4;
  if (n > packed * 256 || n > 0x7FFFFFFFu) return 0;
  buffer.bytes = BytesAllocate(n);
  lzo_uint produced = lzo_uint(n);
  if (lzo1x_decompress_safe(source + 4, lzo_uint(packed), buffer.bytes, &produced, nullptr) != LZO_E_OK) return 0;
  buffer.byteCount = int32_t(produced);
  return buffer.byteCount;
}

int32_t UnpackLzss(PackedBuffer& buffer, const uint8_t* source, int32_t sourceLength) {
  // Distances that reach before the first output byte read zeros, never old data.
  std::memset(buffer.ring, 0, sizeof buffer.ring);
  int32_t i = 0;
  while (i < sourceLength) {
    uint8_t flags = source[i++];
    for (int bit = 0x80; bit != 0; bit >>= 1) {
      if (i >= sourceLength) return buffer.byteCount;
      if (!(flags & bit)) {
        PackedBufferAppendByte(buffer, source[i++]);
        continue;
      }
      uint8_t b0 = source[i];
      if (b0 == 0) return buffer.byteCount;
      if (i + 1 >= sourceLength) return buffer.byteCount;  // token cut off by the end
      uint8_t b1 = source[i + 1];
      i += 2;
      int32_t length = (b0 & 15) + 2;
      int32_t distance = (b0 >> 4) * 128 + b1;
      for (int32_t k = 0; k < length; ++k)
        PackedBufferAppendByte(buffer, buffer.ring[(buffer.ringPos - distance) & (kPackRingSize - 1)]);
    }
  }
  return buffer.byteCount;
}

// One group of the LZSS stream: a flag byte and up to 8 items of 1 or 2 bytes.
struct LzssGroup {
  uint8_t flags = 0;
  int32_t items = 0;
  int32_t used = 0;
  uint8_t bytes[16];

  void Flush(PackedBuffer& buffer) {
    PackedBufferAppendByte(buffer, flags);
    for (int32_t k = 0; k < used; ++k) PackedBufferAppendByte(buffer, bytes[k]);
    flags = 0;
    items = 0;
    used = 0;
  }
  // A full group is written when the next item arrives, so that an input of
  // exactly 8 items ends with a group of its own holding the end marker.
  void Literal(PackedBuffer& buffer, uint8_t b) {
    if (items == 8) Flush(buffer);
    bytes[used++] = b;
    ++items;
  }
  void Match(PackedBuffer& buffer, uint8_t b0, uint8_t b1) {
    if (items == 8) Flush(buffer);
    flags |= uint8_t(0x80 >> items);
    bytes[used++] = b0;
    bytes[used++] = b1;
    ++items;
  }
};

int32_t MatchLength(const uint8_t* source, int32_t candidate, int32_t pos, int32_t longest) {
  int32_t length = 0;
  while (length < longest && source[candidate + length] == source[pos + length]) ++length;
  return length;
}

int32_t PackLzss(PackedBuffer& buffer, const uint8_t* source, int32_t n) {
  if (n < 2 || !buffer.workArea) return 0;
  std::memset(buffer.workArea, 0xFF, kPackWorkAreaSize);
  PackedBufferHistoryPush(buffer, source[0], source[1], 0);
  LzssGroup group;
  group.Literal(buffer, source[0]);
  int32_t pos = 1;
  while (pos < n) {
    int32_t window = pos > kWindow ? pos - kWindow : 0;
    int32_t longest = n - pos < kMaxMatch ? n - pos : kMaxMatch;
    int32_t bestLength = 0;
    int32_t best = -1;
    // Fewer than 3 bytes left: no match fits, and the byte after pos may not exist.
    if (longest >= kMinMatch) {
      const int32_t* bucket =
          reinterpret_cast<const int32_t*>(buffer.workArea) + ((source[pos] & 63) * 64 + (source[pos + 1] & 63)) * kBucketSize;
      int32_t taken = 0;
      for (; taken < kBucketSize && bestLength < longest; ++taken) {
        int32_t c = bucket[taken];
        if (c < window) break;  // -1 marks an empty entry
        int32_t length = MatchLength(source, c, pos, longest);
        if (length > bestLength) bestLength = length, best = c;
      }
      // A full bucket of candidates: every older position of the window follows.
      if (taken == kBucketSize) {
        for (int32_t c = bucket[kBucketSize - 1] - 1; c >= window && bestLength < longest; --c) {
          int32_t length = MatchLength(source, c, pos, longest);
          if (length > bestLength) bestLength = length, best = c;
        }
      }
    }
    if (bestLength >= kMinMatch) {
      int32_t distance = pos - best;
      group.Match(buffer, uint8_t((distance >> 7) * 16 + (bestLength - 2)), uint8_t(distance & 127));
      // The very last input position is entered in no bucket: no byte follows it.
      for (int32_t p = pos; p < pos + bestLength && p + 1 < n; ++p)
        PackedBufferHistoryPush(buffer, source[p], source[p + 1], p);
      pos += bestLength;
    } else {
      group.Literal(buffer, source[pos]);
      if (pos + 1 < n) PackedBufferHistoryPush(buffer, source[pos], source[pos + 1], pos);
      ++pos;
    }
  }
  if (group.items < 8) {
    group.flags |= uint8_t(0x80 >> group.items);
    group.Flush(buffer);
  } else {
    group.Flush(buffer);
    PackedBufferAppendByte(buffer, 0xFF);
  }
  PackedBufferAppendByte(buffer, 0);
  return buffer.byteCount;
}

}  // namespace

void PackedBufferClear(PackedBuffer& buffer) {
  BytesRelease(buffer.bytes);
  buffer.bytes = nullptr;
  buffer.byteCount = 0;
  buffer.ringPos = 0;
}

void PackedBufferAppendByte(PackedBuffer& buffer, uint8_t b) {
  // The step keeps its size (1024 bytes, 8 to spare); the block is resized
  // in place where it can be, so a long output is not copied at every step.
  if (buffer.byteCount % kGrowStep == 0)
    buffer.bytes = BytesResize(buffer.bytes, uint64_t(buffer.byteCount) + kGrowStep + 8);
  buffer.bytes[buffer.byteCount++] = b;
  buffer.ring[buffer.ringPos] = b;
  buffer.ringPos = uint16_t((buffer.ringPos + 1) & (kPackRingSize - 1));
}

int32_t* PackedBufferHistoryPush(PackedBuffer& buffer, int32_t a, int32_t b, int32_t position) {
  int32_t* bucket = reinterpret_cast<int32_t*>(buffer.workArea) + ((a & 63) * 64 + (b & 63)) * kBucketSize;
  std::memmove(bucket + 1, bucket, (kBucketSize - 1) * sizeof(int32_t));
  bucket[0] = position;
  return bucket;
}

int32_t PackedBufferUnpack(PackedBuffer& buffer, const uint8_t* source, int32_t sourceLength) {
  PackedBufferClear(buffer);
  if (!source || sourceLength <= 0) return 0;
  if (buffer.method == 1) return UnpackLzo(buffer, source, sourceLength);
  return UnpackLzss(buffer, source, sourceLength);
}

int32_t PackedBufferPack(PackedBuffer& buffer, const uint8_t* source, int32_t n) {
  PackedBufferClear(buffer);
  if (buffer.method == 1) return PackLzo(buffer, source, n);
  if (!source) return 0;
  return PackLzss(buffer, source, n);
}
