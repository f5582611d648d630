/*
 * Keys and runs a 64-bit block cipher with a P-array of 18 words and four S-boxes of 256 words
 * each. BlowfishCreate allocates the tables, BlowfishSetKey fills them from the initial tables and
 * the key, and only then may blocks be ciphered; BlowfishDestroy wipes and frees them. Encryption
 * and decryption share one Feistel walk that differs only in the direction it reads the P-array.
 * The buffer functions load each 8-byte block as two little-endian words, cipher it in place and
 * store it back.
 */
#include "values/cipher/blowfish_cipher.h"

#include <cstring>
#include <new>
#include <utility>

#include "values/cipher/blowfish_tables_internal.h"
#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

constexpr int kRounds = 16;

// The four bytes of x, from high to low, index S-boxes 0 to 3 at offsets 0, 256, 512 and 768; for
// example x = 0x01020304 reads s[1], s[258], s[515] and s[772], all in wrapping 32-bit arithmetic.
uint32_t Round(const uint32_t* s, uint32_t x) {
  return ((s[x >> 24] + s[256 + ((x >> 16) & 0xff)]) ^ s[512 + ((x >> 8) & 0xff)]) + s[768 + (x & 0xff)];
}

// Byte 0 is least significant: the bytes 01 02 03 04 give 0x04030201.
uint32_t LoadWord(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void StoreWord(uint8_t* bytes, uint32_t word) {
  for (int n = 0; n < 4; ++n) bytes[n] = static_cast<uint8_t>(word >> (8 * n));
}

// The block function is a template argument, so encryption and decryption share the load and
// store; block must hold 8 bytes.
template <void (*Cipher)(const BlowfishCipher&, uint32_t&, uint32_t&)>
void CipherBlockInPlace(const BlowfishCipher& cipher, uint8_t* block) {
  uint32_t left = LoadWord(block);
  uint32_t right = LoadWord(block + 4);
  Cipher(cipher, left, right);
  StoreWord(block, left);
  StoreWord(block + 4, right);
}

// The 16 rounds and the final whitening, taking the P-array from first in
// steps of step: forward to encrypt, backward to decrypt.
void Feistel(const BlowfishCipher& cipher, uint32_t& left, uint32_t& right, int first, int step) {
  uint32_t l = left;
  uint32_t r = right;
  for (int i = 0; i < kRounds; ++i) {
    l ^= cipher.p[first + i * step];
    r ^= Round(cipher.s, l);
    std::swap(l, r);
  }
  // This undoes the exchange made by the last round.
  std::swap(l, r);
  // Forward, this reads p[16] and then p[17]; backward (first 17, step -1) it reads p[1] and then
  // p[0], after rounds that used p[17] down to p[2].
  r ^= cipher.p[first + kRounds * step];
  l ^= cipher.p[first + (kRounds + 1) * step];
  left = l;
  right = r;
}

// Wipes memory in a way the compiler may not drop as a dead store.
void Wipe(uint32_t* words, size_t count) {
  volatile uint32_t* target = words;
  for (size_t n = 0; n < count; ++n) target[n] = 0;
}

}  // namespace

void BlowfishCreate(BlowfishCipher& cipher) {
  // With nothrow, a failed allocation gives null and ends in ValueFail; the tables hold nothing
  // until BlowfishSetKey.
  cipher.p = new (std::nothrow) uint32_t[18];
  cipher.s = new (std::nothrow) uint32_t[1024];
  if (!cipher.p || !cipher.s) ValueFail(kErrorOutOfMemory);
}

void BlowfishDestroy(BlowfishCipher& cipher) {
  // The null checks and the reset to null let Destroy run after a failed Create or a second time.
  if (cipher.p) Wipe(cipher.p, 18);
  if (cipher.s) Wipe(cipher.s, 1024);
  delete[] cipher.p;
  delete[] cipher.s;
  cipher.p = nullptr;
  cipher.s = nullptr;
}

void BlowfishSetKey(BlowfishCipher& cipher, const uint8_t* key, int32_t keyLength) {
  // Each call restarts from the initial tables, so a new key never builds on an old one.
  std::memcpy(cipher.p, kBlowfishInitialP, sizeof kBlowfishInitialP);
  std::memcpy(cipher.s, kBlowfishInitialS, sizeof kBlowfishInitialS);
  // The key runs on cyclically across the 18 words, first byte most significant.
  // Without key bytes there is nothing to run through: the tables stay unkeyed.
  int32_t next = 0;
  for (int i = 0; i < 18 && keyLength >= 1; ++i) {
    uint32_t word = 0;
    for (int n = 0; n < 4; ++n) {
      // Key bytes fill a word most significant first, unlike LoadWord; a 2-byte key "ab" makes
      // every word the bytes a b a b.
      word = word << 8 | key[next];
      // 18 words take exactly 72 bytes, so bytes past the 72nd are never read.
      next = next + 1 == keyLength ? 0 : next + 1;
    }
    cipher.p[i] ^= word;
  }
  uint32_t left = 0;
  uint32_t right = 0;
  // left and right carry from each encryption into the next, and each encryption already uses the
  // words replaced so far: 9 encryptions refill P, then 512 refill S.
  for (int i = 0; i < 18; i += 2) {
    BlowfishEncryptBlock(cipher, left, right);
    cipher.p[i] = left;
    cipher.p[i + 1] = right;
  }
  for (int i = 0; i < 1024; i += 2) {
    BlowfishEncryptBlock(cipher, left, right);
    cipher.s[i] = left;
    cipher.s[i + 1] = right;
  }
}

void BlowfishEncryptBlock(const BlowfishCipher& cipher, uint32_t& left, uint32_t& right) {
  Feistel(cipher, left, right, 0, 1);
}

void BlowfishDecryptBlock(const BlowfishCipher& cipher, uint32_t& left, uint32_t& right) {
  Feistel(cipher, left, right, 17, -1);
}

// 13 gives 16, 16 stays 16, and 0 stays 0.
uint32_t BlowfishPaddedLength(const BlowfishCipher&, uint32_t n) { return (n & 7) == 0 ? n : (n & ~7u) + 8; }

uint32_t BlowfishEncryptBuffer(const BlowfishCipher& cipher, const uint8_t* input, uint8_t* output, uint32_t length) {
  const uint32_t padded = BlowfishPaddedLength(cipher, length);
  for (uint32_t o = 0; o < padded; o += 8) {
    // Full blocks are copied whole; for length 13 the block at 8 takes 5 bytes and 3 zero bytes,
    // and the result is 16. The padding is written even when input is output.
    if (length - o >= 8) {
      if (input != output) std::memcpy(output + o, input + o, 8);
    } else {
      const uint32_t rest = length - o;
      if (input != output) std::memcpy(output + o, input + o, rest);
      std::memset(output + o + rest, 0, 8 - rest);
    }
    CipherBlockInPlace<BlowfishEncryptBlock>(cipher, output + o);
  }
  return padded;
}

void BlowfishDecryptBuffer(const BlowfishCipher& cipher, const uint8_t* input, uint8_t* output, uint32_t length) {
  // A 64-bit offset keeps the step past the last block from wrapping when length is near 2^32.
  for (uint64_t o = 0; o < length; o += 8) {
    if (input != output) std::memcpy(output + o, input + o, 8);
    CipherBlockInPlace<BlowfishDecryptBlock>(cipher, output + o);
  }
}
