// The 64-bit block cipher behind the text cipher (16 rounds, key of 1 to 72
// bytes taking effect), in electronic-codebook mode over zero-padded 8-byte
// blocks. A block is two 32-bit words stored least significant byte first: the
// left half is bytes 0 to 3, the right half bytes 4 to 7.
#pragma once
#include <cstdint>

struct BlowfishCipher {
  uint32_t* p;  // 18 words
  uint32_t* s;  // four S-boxes of 256 words
};

void BlowfishCreate(BlowfishCipher& cipher);
// Clears the key schedule before its memory is freed.
void BlowfishDestroy(BlowfishCipher& cipher);
// Only the first 72 key bytes take effect; with none (keyLength below 1) the
// schedule runs over the initial tables alone.
void BlowfishSetKey(BlowfishCipher& cipher, const uint8_t* key, int32_t keyLength);
void BlowfishEncryptBlock(const BlowfishCipher& cipher, uint32_t& left, uint32_t& right);
void BlowfishDecryptBlock(const BlowfishCipher& cipher, uint32_t& left, uint32_t& right);
// n rounded up to a multiple of 8.
uint32_t BlowfishPaddedLength(const BlowfishCipher& cipher, uint32_t n);
// Encrypts length bytes, the last block completed with 0 bytes; output (which
// may be input) needs room for the padded length, which is the result.
uint32_t BlowfishEncryptBuffer(const BlowfishCipher& cipher, const uint8_t* input, uint8_t* output, uint32_t length);
// Decrypts every block that begins below length, the last one whole.
void BlowfishDecryptBuffer(const BlowfishCipher& cipher, const uint8_t* input, uint8_t* output, uint32_t length);
