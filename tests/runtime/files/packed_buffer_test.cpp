/*
 * Tests PackedBuffer's two packing methods: method 0, an LZSS-style stream, and method 1, a stream
 * that begins with the unpacked length as four little-endian bytes. The Packer helper owns the
 * work area, sets the method and clears the buffer. Its Pack and Unpack copy out `bytes` and
 * `byteCount` after each call. The tests cover exact example streams, hand-made streams, round
 * trips and repeat runs, then the ring, output growth and history buckets directly. A fuzz test
 * ends the file, feeding damaged streams of both methods.
 */
#include "runtime/files/packed_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A buffer as its users make one: a work area of their own, then cleared.
struct Packer {
  // The buffer only points at this vector through workArea, so the vector must stay alive as long
  // as the buffer is used; members are destroyed after the destructor body, so the final clear
  // still finds it.
  std::vector<uint8_t> work = std::vector<uint8_t>(kPackWorkAreaSize);
  PackedBuffer buffer{};
  explicit Packer(int32_t method) {
    buffer.workArea = work.data();
    buffer.method = method;
    // Clear runs after workArea and method are set, so the buffer starts from a known empty state
    // before the first Pack or Unpack.
    PackedBufferClear(buffer);
  }
  ~Packer() { PackedBufferClear(buffer); }
  Bytes Pack(const Bytes& in) {
    // The returned count must agree with byteCount, and the bytes are copied out so the result
    // stays independent of later calls on the same buffer.
    int32_t n = PackedBufferPack(buffer, in.data(), int32_t(in.size()));
    EXPECT_EQ(n, buffer.byteCount);
    return Bytes(buffer.bytes, buffer.bytes + buffer.byteCount);
  }
  Bytes Unpack(const Bytes& in) {
    int32_t n = PackedBufferUnpack(buffer, in.data(), int32_t(in.size()));
    EXPECT_EQ(n, buffer.byteCount);
    return Bytes(buffer.bytes, buffer.bytes + buffer.byteCount);
  }
};

// Concatenates part the given number of times, e.g. Repeat({0x61, 0x62, 0x63}, 4) gives 12 bytes.
Bytes Repeat(const Bytes& part, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Inclusive range; the int loop variable lets last be 255 without a uint8_t wrapping forever.
// Range(0x61, 0x68) gives 8 bytes.
Bytes Range(uint8_t first, uint8_t last) {
  Bytes out;
  for (int b = first; b <= last; ++b) out.push_back(uint8_t(b));
  return out;
}

// Text with repeats near and far, runs, and noise: every kind of LZSS item.
Bytes Mixed(size_t n, uint32_t seed) {
  // A fixed seed gives the same bytes every time, so failures repeat and packing can be compared
  // run to run.
  std::mt19937 rng(seed);
  Bytes out;
  const char* words[] = {"tile", "walker", "acid", "spike", "jump", "block", "speed", " ", "\r\n"};
  while (out.size() < n) {
    switch (rng() % 4) {
      case 0: {
        const char* w = words[rng() % 9];
        while (*w) out.push_back(uint8_t(*w++));
        break;
      }
      // A run of 0 to 39 copies of one random byte.
      case 1: out.insert(out.end(), rng() % 40, uint8_t(rng())); break;
      case 2: out.push_back(uint8_t(rng())); break;
      default:
        // Copies start only past 3000 bytes, so from = size - 1 - (0..2999) never goes below zero;
        // each copy is up to 29 bytes and may read bytes it has just appended.
        if (out.size() > 3000) {
          size_t from = out.size() - 1 - rng() % 3000, len = rng() % 30;
          for (size_t k = 0; k < len; ++k) out.push_back(out[from + k]);
        }
    }
  }
  // The last word, run or copy can overshoot n, so the result is cut to exactly n bytes.
  out.resize(n);
  return out;
}

TEST(PackedBufferLzss, PacksTheKnownExamplesByteExact) {
  struct Case {
    Bytes input, packed;
  } cases[] = {
      {{0x61, 0x62}, {0x20, 0x61, 0x62, 0x00}},
      {{0x61, 0x62, 0x63}, {0x10, 0x61, 0x62, 0x63, 0x00}},
      {Repeat({0x61, 0x62, 0x63}, 4), {0x18, 0x61, 0x62, 0x63, 0x07, 0x03, 0x00}},
      {Range(0x61, 0x68), {0x00, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0xFF, 0x00}},
      {Range(0x61, 0x67), {0x01, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x00}},
      {Repeat({0x61}, 30), {0x70, 0x61, 0x0F, 0x01, 0x0A, 0x01, 0x00}},
  };
  // A fresh Packer per case, so no history from an earlier case can change the exact bytes
  // expected.
  for (const Case& c : cases) {
    Packer p(0);
    EXPECT_EQ(p.Pack(c.input), c.packed);
    EXPECT_EQ(p.Unpack(c.packed), c.input);
  }
}

TEST(PackedBufferLzss, UnpacksHandMadeStreams) {
  Packer p(0);
  EXPECT_EQ(p.Unpack({0x80, 0x00}), Bytes());
  EXPECT_EQ(p.Unpack({0x10, 0x61, 0x62, 0x63, 0x00}), Bytes({0x61, 0x62, 0x63}));
  // Distance below the length repeats the last bytes.
  EXPECT_EQ(p.Unpack({0x60, 0x61, 0x0F, 0x01, 0x00}), Bytes(18, 0x61));
  // No end marker: the stream ends with its source; a token cut in half is dropped.
  EXPECT_EQ(p.Unpack({0x00, 0x61, 0x62}), Bytes({0x61, 0x62}));
  EXPECT_EQ(p.Unpack({0x40, 0x61, 0x0F}), Bytes({0x61}));
  // A distance before the start of the output reads zeros, whatever ran before.
  p.Unpack(Repeat({0x00, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, 300));
  EXPECT_EQ(p.Unpack({0xC0, 0x72, 0x00, 0x00}), Bytes(4, 0x00));
}

// Inputs under two bytes give an empty stream without allocating any output.
TEST(PackedBufferLzss, ShortInputsPackToNothing) {
  Packer p(0);
  EXPECT_EQ(p.Pack({}), Bytes());
  EXPECT_EQ(p.Pack({0x61}), Bytes());
  EXPECT_EQ(p.buffer.bytes, nullptr);
}

TEST(PackedBufferLzss, RoundTripsAndPacksDeterministically) {
  Packer p(0);
  // Sizes sit on both sides of 17/18, 1024/1025 and 2048/2049, where 2048 is the ring length the
  // growth test shows; one Packer serves all, so leftover state must not change a later result.
  for (size_t n : {2u, 3u, 17u, 18u, 1024u, 1025u, 2048u, 2049u, 5000u, 70000u}) {
    for (uint32_t seed : {1u, 2u}) {
      Bytes in = Mixed(n, seed + uint32_t(n));
      Bytes packed = p.Pack(in);
      EXPECT_EQ(p.Pack(in), packed) << n;
      EXPECT_EQ(p.Unpack(packed), in) << n;
    }
  }
  Bytes same(50000, 0x41);
  Bytes packed = p.Pack(same);
  // 50000 equal bytes must pack below 7142 bytes.
  EXPECT_LT(packed.size(), same.size() / 7);
  EXPECT_EQ(p.Unpack(packed), same);
}

// Appending writes into the ring at ringPos modulo 2048: after 2100 bytes ringPos is 52 and
// ring[51] holds byte 2099.
TEST(PackedBufferLzss, OutputGrowsInSteps_KeepingEarlierBytes) {
  Packer p(0);
  Bytes expected;
  for (int i = 0; i < 2100; ++i) {
    PackedBufferAppendByte(p.buffer, uint8_t(i * 7));
    expected.push_back(uint8_t(i * 7));
  }
  EXPECT_EQ(Bytes(p.buffer.bytes, p.buffer.bytes + p.buffer.byteCount), expected);
  EXPECT_EQ(p.buffer.ringPos, 2100 % 2048);
  EXPECT_EQ(p.buffer.ring[51], uint8_t(2099 * 7));
  PackedBufferClear(p.buffer);
  EXPECT_EQ(p.buffer.ringPos, 0);
  EXPECT_EQ(p.buffer.ring[51], uint8_t(2099 * 7));  // clearing leaves the ring's bytes
}

// The work area is filled with 0xFF first; the first byte 0x41 + 64 lands in the same bucket as
// 0x41, so only the low six bits of each byte choose it: (1 * 64 + 2) * 16 = int 1056.
TEST(PackedBufferLzss, HistoryPushMovesTheBucketDown) {
  Packer p(0);
  std::fill(p.work.begin(), p.work.end(), 0xFF);
  int32_t* bucket = nullptr;
  // Seventeen pushes into a 16-slot bucket: the newest position 16 sits first and position 0 has
  // fallen off the end.
  for (int32_t pos = 0; pos < 17; ++pos) bucket = PackedBufferHistoryPush(p.buffer, 0x41 + 64, 0x42, pos);
  EXPECT_EQ(bucket, reinterpret_cast<int32_t*>(p.work.data()) + ((0x41 & 63) * 64 + (0x42 & 63)) * 16);
  EXPECT_EQ(bucket[0], 16);
  EXPECT_EQ(bucket[15], 1);  // position 0 dropped
}

// Even an empty input packs to seven bytes, whose four-byte length prefix is zero.
TEST(PackedBufferMethod1, EmptyInputGivesTheSevenByteStream) {
  Packer p(1);
  Bytes packed = p.Pack({});
  EXPECT_EQ(packed, Bytes({0x00, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00}));
  EXPECT_EQ(PackedBufferUnpack(p.buffer, packed.data(), int32_t(packed.size())), 0);
  EXPECT_EQ(p.buffer.byteCount, 0);
}

TEST(PackedBufferMethod1, RoundTripsEveryLength) {
  Packer p(1);
  std::mt19937 rng(7);
  for (size_t n : {1u, 2u, 3u, 100u, 4096u, 100000u}) {
    Bytes noise(n);
    for (auto& b : noise) b = uint8_t(rng());
    // For every length, structured text, random noise and all zeros are each checked for prefix,
    // determinism and round trip.
    for (const Bytes& in : {Mixed(n, 3), noise, Bytes(n, 0)}) {
      Bytes packed = p.Pack(in);
      ASSERT_GE(packed.size(), 7u);
      EXPECT_EQ(packed[0] | packed[1] << 8 | packed[2] << 16 | packed[3] << 24, int(n));
      EXPECT_EQ(p.Pack(in), packed);
      EXPECT_EQ(p.Unpack(packed), in);
    }
  }
}

TEST(PackedBufferMethod1, SizePrefixDecidesWhatIsAccepted) {
  Packer p(1);
  Bytes in = Mixed(5000, 9);
  Bytes packed = p.Pack(in);
  Bytes smaller = packed;
  // Only the low two bytes change: 5000 is 0x1388, so this prefix reads 4999, below what the
  // stream yields, and the unpack is refused with nothing kept.
  smaller[0] = uint8_t(4999 & 255), smaller[1] = uint8_t(4999 >> 8);
  EXPECT_EQ(PackedBufferUnpack(p.buffer, smaller.data(), int32_t(smaller.size())), 0);
  EXPECT_EQ(p.buffer.byteCount, 0);
  Bytes larger = packed;
  larger[0] = 0x10, larger[1] = 0x27;  // 10000
  EXPECT_EQ(p.Unpack(larger), in);
  // More than the stream could ever yield is refused before anything is allocated.
  Bytes huge = packed;
  // A top byte of 0x7F makes the prefix at least 0x7F000000, refused before `bytes` is allocated.
  huge[3] = 0x7F;
  EXPECT_EQ(PackedBufferUnpack(p.buffer, huge.data(), int32_t(huge.size())), 0);
  EXPECT_EQ(p.buffer.bytes, nullptr);
  // Three bytes are shorter than the length prefix itself.
  EXPECT_EQ(PackedBufferUnpack(p.buffer, packed.data(), 3), 0);
}

// Damaged streams of both methods: a result, never a fault or a large allocation.
TEST(PackedBufferFuzz, DamagedStreamsGiveAResult) {
  std::mt19937 rng(12345);
  Packer lzo(1), lzss(0);
  Bytes base1 = lzo.Pack(Mixed(3000, 5));
  Bytes base2 = lzss.Pack(Mixed(3000, 5));
  for (int round = 0; round < 3000; ++round) {
    for (int which = 0; which < 2; ++which) {
      Packer& p = which ? lzss : lzo;
      // Each round damages a fresh copy, so damage never piles up across rounds.
      Bytes s = which ? base2 : base1;
      switch (round % 3) {
        case 0:
          for (int k = 0; k < 1 + int(rng() % 8); ++k) s[rng() % s.size()] = uint8_t(rng());
          break;
        case 1: s.resize(rng() % s.size()); break;
        default:
          s.resize(rng() % 64);
          for (auto& b : s) b = uint8_t(rng());
      }
      int32_t n = PackedBufferUnpack(p.buffer, s.data(), int32_t(s.size()));
      ASSERT_EQ(n, p.buffer.byteCount);
      // However damaged the stream, the output stays within 256 bytes per input byte plus one.
      ASSERT_LE(uint64_t(n), uint64_t(s.size()) * 256 + 1);
    }
  }
}

}  // namespace
