#include "values/math/random_numbers.h"

#include <cstring>

#include "values/state_reset.h"

namespace {

constexpr uint32_t kGoldenRatio = 0x9e3779b9;

struct IsaacState {
  uint32_t count;
  uint32_t results[256];
  uint32_t memory[256];
  uint32_t a, b, c;
};

IsaacState g_isaac;

void Mix(uint32_t w[8]) {
  w[0] ^= w[1] << 11; w[3] += w[0]; w[1] += w[2];
  w[1] ^= w[2] >> 2;  w[4] += w[1]; w[2] += w[3];
  w[2] ^= w[3] << 8;  w[5] += w[2]; w[3] += w[4];
  w[3] ^= w[4] >> 16; w[6] += w[3]; w[4] += w[5];
  w[4] ^= w[5] << 10; w[7] += w[4]; w[5] += w[6];
  w[5] ^= w[6] >> 4;  w[0] += w[5]; w[6] += w[7];
  w[6] ^= w[7] << 8;  w[1] += w[6]; w[7] += w[0];
  w[7] ^= w[0] >> 9;  w[2] += w[7]; w[0] += w[1];
}

// Adds eight words of source into w, mixes, and stores w over the memory.
void MixInto(uint32_t w[8], const uint32_t* source, uint32_t* memory) {
  for (int n = 0; n < 8; ++n) w[n] += source[n];
  Mix(w);
  std::memcpy(memory, w, sizeof(uint32_t) * 8);
}

}  // namespace

void RandomStateReset() { std::memset(&g_isaac, 0, sizeof g_isaac); }

uint32_t RandomNextBlock() {
  IsaacState& s = g_isaac;
  s.c += 1;
  s.b += s.c;
  for (uint32_t i = 0; i < 256; ++i) {
    const uint32_t x = s.memory[i];
    switch (i % 4) {
      case 0: s.a ^= s.a << 13; break;
      case 1: s.a ^= s.a >> 6; break;
      case 2: s.a ^= s.a << 2; break;
      default: s.a ^= s.a >> 16; break;
    }
    s.a += s.memory[(i + 128) % 256];
    const uint32_t y = s.memory[(x >> 2) % 256] + s.a + s.b;
    s.memory[i] = y;
    s.b = s.memory[(y >> 10) % 256] + x;
    s.results[i] = s.b;
  }
  return s.results[0];
}

uint32_t RandomSeed(uint32_t seed) {
  IsaacState& s = g_isaac;
  std::memset(&s, 0, sizeof s);
  uint32_t w[8];
  for (uint32_t& word : w) word = kGoldenRatio;
  // The seed enters only through these additions; the rest is the published
  // initialisation with a seed array of zeros.
  for (int n = 0; n < 32; ++n) {
    w[0] += seed;
    Mix(w);
  }
  for (int n = 0; n < 4; ++n) Mix(w);
  for (int g = 0; g < 32; ++g) MixInto(w, s.results + 8 * g, s.memory + 8 * g);
  for (int g = 0; g < 32; ++g) MixInto(w, s.memory + 8 * g, s.memory + 8 * g);
  const uint32_t first = RandomNextBlock();
  s.count = 256;
  return first;
}

uint32_t RandomBelow(int32_t n) {
  if (n < 1) return 0;
  // n + 1 in unsigned arithmetic: the largest n gives 2^31, not an overflow.
  return RandomNextBlock() % (static_cast<uint32_t>(n) + 1u);
}
