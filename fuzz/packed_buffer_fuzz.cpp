// Any bytes unpacked with both methods (LZO1X behind its size, and the LZSS
// coder), and packed and unpacked again with both: the round trip must give
// the bytes back.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "runtime/files/packed_buffer.h"

namespace {

uint8_t g_workArea[kPackWorkAreaSize];

PackedBuffer Fresh(int32_t method) {
  PackedBuffer b;
  b.workArea = g_workArea;
  b.bytes = nullptr;
  b.byteCount = 0;
  b.ringPos = 0;
  b.method = method;
  return b;
}

void RoundTrip(int32_t method, const uint8_t* data, int32_t n) {
  PackedBuffer packed = Fresh(method);
  const int32_t packedCount = PackedBufferPack(packed, data, n);
  if (packedCount <= 0) {
    PackedBufferClear(packed);
    return;
  }
  PackedBuffer unpacked = Fresh(method);
  const int32_t count = PackedBufferUnpack(unpacked, packed.bytes, packedCount);
  if (count != n || (n > 0 && std::memcmp(unpacked.bytes, data, size_t(n)) != 0)) std::abort();
  PackedBufferClear(packed);
  PackedBufferClear(unpacked);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  const int32_t n = int32_t(size);
  for (int32_t method : {1, 0}) {
    PackedBuffer b = Fresh(method);
    PackedBufferUnpack(b, data, n);
    PackedBufferClear(b);
    if (n > 0) RoundTrip(method, data, n);
  }
  return 0;
}
