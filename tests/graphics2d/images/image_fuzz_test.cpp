// Bounded random-input runs of the picture readers: valid pictures damaged at
// random, read from files and memory files. Run under the sanitizers
// (./test.sh --sanitize) they show reads out of bounds and undefined behaviour;
// here it is enough that every read ends, with or without a picture.
#include <png.h>

#include <gtest/gtest.h>

#include <random>

#include "graphics2d/images/image_readers.h"
#include "image_fixtures.h"

namespace {

constexpr int kRounds = 300;

// Damages a copy of seed with one to four random edits, leaving the bytes in
// [keepFrom, keepTo) as they are.
Bytes Damage(const Bytes& seed, std::mt19937& random, size_t keepFrom = 0, size_t keepTo = 0) {
  Bytes b = seed;
  const int edits = 1 + random() % 4;
  for (int i = 0; i < edits && !b.empty(); ++i) {
    size_t at = random() % b.size();
    if (at >= keepFrom && at < keepTo) continue;
    switch (random() % 6) {
      case 0: b[at] = static_cast<uint8_t>(random()); break;
      case 1: b[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
      case 2: b.resize(at); break;
      case 3: {
        static const uint8_t interesting[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0xFE};
        b[at] = interesting[random() % 6];
        break;
      }
      case 4: b.insert(b.begin() + at, b.begin() + at / 2, b.begin() + at); break;
      default: b.erase(b.begin() + at, b.begin() + std::min(b.size(), at + 1 + random() % 16)); break;
    }
  }
  return b;
}

void ReadBoth(const Bytes& bytes, bool memoryToo) {
  ImageBuffer image;
  if (ImageReadAny(image, WriteTempFile("fuzz.bin", bytes).c_str(), 0x8000FF)) {
    ASSERT_GT(image.width, 0);
    ASSERT_GT(image.height, 0);
  }
  if (memoryToo) {
    MemoryFixture memory(bytes);
    ImageReadAny(image, memory.name.c_str(), 0x8000FF);
  }
}

Bytes Gradient(int w, int h, int channels) {
  Bytes b;
  for (int i = 0; i < w * h * channels; ++i) b.push_back(static_cast<uint8_t>(i * 7));
  return b;
}

}  // namespace

TEST(ImageFuzz, BmpReader) {
  std::mt19937 random(1234);
  std::vector<Bytes> seeds;
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    BmpSpec s;
    s.bits = bits, s.width = 5, s.height = 3;
    if (bits <= 8) s.palette = {0x102030, 0x405060, 0x8000FF, 0xFFFFFF};
    s.value = [](int x, int y) -> uint32_t { return static_cast<uint32_t>(x * 31 + y * 77); };
    seeds.push_back(MakeBmp(s));
    s.core = true;
    if (bits != 16 && bits != 32) seeds.push_back(MakeBmp(s));
  }
  for (int round = 0; round < kRounds; ++round) ReadBoth(Damage(seeds[round % seeds.size()], random), true);
}

TEST(ImageFuzz, PngReader) {
  std::mt19937 random(5678);
  std::vector<Bytes> seeds;
  PngSpec s;
  s.width = 6, s.height = 5, s.colourType = PNG_COLOR_TYPE_RGB, s.rows = Gradient(6, 5, 3);
  seeds.push_back(MakePng(s));
  s.colourType = PNG_COLOR_TYPE_RGB_ALPHA, s.rows = Gradient(6, 5, 4);
  seeds.push_back(MakePng(s));
  s.colourType = PNG_COLOR_TYPE_PALETTE, s.rows = Bytes(30, 1), s.palette = {1, 2, 3}, s.transparency = {0, 9};
  seeds.push_back(MakePng(s));
  for (int round = 0; round < kRounds; ++round) ReadBoth(Damage(seeds[round % seeds.size()], random), true);
}

TEST(ImageFuzz, JpegReader) {
  std::mt19937 random(9012);
  std::vector<Bytes> seeds = {MakeJpeg(24, 16, 3, Gradient(24, 16, 3), 80), MakeJpeg(16, 8, 1, Gradient(16, 8, 1), 80)};
  for (int round = 0; round < kRounds; ++round) {
    const Bytes& seed = seeds[round % seeds.size()];
    // The frame header's size fields stay as they are: a damaged size can ask
    // for a picture of hundreds of megabytes, which is valid and only slow.
    size_t sof = 0;
    for (size_t i = 0; i + 1 < seed.size(); ++i)
      if (seed[i] == 0xFF && seed[i + 1] == 0xC0) sof = i;
    ReadBoth(Damage(seed, random, sof + 5, sof + 9), false);
  }
}
