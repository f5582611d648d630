/*
 * Turns text into hexadecimal and back under a key text. StrEncrypt keys its own cipher, encrypts
 * the text into a zeroed buffer and writes the padded bytes as hexadecimal. StrDecrypt turns digit
 * pairs into bytes, decrypts them in place and cuts the result at the first 0 byte. Both calls
 * destroy their cipher before they return.
 */
#include "values/cipher/text_cipher.h"

#include <cstring>
#include <new>

#include "values/cipher/blowfish_cipher.h"
#include "values/error_codes.h"
#include "values/text/text_hex.h"
#include "values/value_failure.h"

namespace {

// Only the first 72 key bytes take effect, so longer keys key the same way.
constexpr uint32_t kKeyBytesUsed = 72;

// Only the first 72 key bytes are passed on.
void KeyCipher(BlowfishCipher& cipher, const DynString& key) {
  BlowfishCreate(cipher);
  const uint32_t used = key.length < kKeyBytesUsed ? key.length : kKeyBytesUsed;
  BlowfishSetKey(cipher, reinterpret_cast<const uint8_t*>(key.data), static_cast<int32_t>(used));
}

uint8_t* AllocateBytes(uint64_t count) {
  // The trailing () zeroes the bytes, so any room past the written data reads as 0.
  uint8_t* bytes = new (std::nothrow) uint8_t[count]();
  if (!bytes) ValueFail(kErrorOutOfMemory);
  return bytes;
}

// A digit's value as the ciphertext reader takes it: every byte up to '9'
// (taken as signed, so 128 to 255 too) counts from '0', the rest from 'a'.
int32_t DigitValue(char c) { return static_cast<signed char>(c) <= '9' ? c - '0' : c - 'a' + 10; }

}  // namespace

DynString StrEncrypt(const DynString& key, const DynString& text) {
  if (key.length == 0) return DynString();
  BlowfishCipher cipher{};
  KeyCipher(cipher, key);
  // This is the text length plus 1, rounded up to 8, plus 1, which always covers the padded
  // length: 5 gives 9 bytes for 8 padded, and 8 gives 17 bytes for 16 padded.
  const uint64_t room = ((uint64_t{text.length} + 1 + 7) & ~uint64_t{7}) + 1;
  uint8_t* work = AllocateBytes(room);
  const uint32_t padded =
      BlowfishEncryptBuffer(cipher, reinterpret_cast<const uint8_t*>(text.data), work, text.length);
  BlowfishDestroy(cipher);
  // The byte count must fit the int32_t parameter of StrHexFromBytes.
  if (padded > INT32_MAX) ValueFail(kErrorOutOfMemory);
  DynString result = StrHexFromBytes(work, static_cast<int32_t>(padded), false);
  delete[] work;
  return result;
}

DynString StrDecrypt(const DynString& key, DynString& hex) {
  // The argument is lower-cased before the key check, so it changes even when the key is empty.
  for (uint32_t n = 0; n < hex.length; ++n)
    if (hex.data[n] >= 'A' && hex.data[n] <= 'Z') hex.data[n] = static_cast<char>(hex.data[n] - 'A' + 'a');
  if (key.length == 0) return DynString();
  // A last odd digit is dropped: 17 digits give 8 bytes.
  const uint32_t n = hex.length / 2;
  // 9 bytes round up to 16; the 7 bytes after them stay 0, so every block is whole.
  const uint64_t padded = (uint64_t{n} + 7) & ~uint64_t{7};
  uint8_t* work = AllocateBytes(padded + 1);
  for (uint32_t k = 0; k < n; ++k)
    work[k] = static_cast<uint8_t>(16 * DigitValue(hex.data[2 * k]) + DigitValue(hex.data[2 * k + 1]));
  BlowfishCipher cipher{};
  KeyCipher(cipher, key);
  BlowfishDecryptBuffer(cipher, work, work, static_cast<uint32_t>(padded));
  BlowfishDestroy(cipher);
  // Encrypting "hi" gives one block of "hi" and six zero bytes; decrypting it cuts at offset 2.
  // Without a 0 byte, the whole padded length is kept.
  const void* end = std::memchr(work, 0, padded);
  const uint64_t length = end ? static_cast<const uint8_t*>(end) - work : padded;
  DynString result = StrFromBytes(reinterpret_cast<const char*>(work), static_cast<uint32_t>(length));
  delete[] work;
  return result;
}
