/*
 * Checks the block cipher against published key, plain text and cipher text triples, both directly
 * on 32-bit halves and through the text layer. StrEncrypt pads the text with 0 bytes to whole
 * 8-byte blocks and writes 16 lowercase hex characters per block, each half least significant byte
 * first. StrDecrypt reads that hex and gives the text up to its first 0 byte. Further cases cover
 * empty input and keys, lenient hex reading, the 72-byte key limit and random round trips.
 */
#include "values/cipher/text_cipher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "values/cipher/blowfish_cipher.h"

namespace {

// Published block vectors: key, plain text, cipher text, each half written
// most significant byte first.
struct Vector {
  const char* key;
  const char* plain;
  const char* cipher;
};
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
};

std::string Bytes(const std::string& hex) {
  std::string out;
  // Reads two hex characters per byte; the n + 1 < size test drops a last odd character.
  for (size_t n = 0; n + 1 < hex.size(); n += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(n, 2), nullptr, 16)));
  return out;
}

// Takes exactly the first 8 characters as one big-endian 32-bit word, so callers pass the start of
// a half; the second half begins 8 characters in.
uint32_t Word(const char* hex) { return static_cast<uint32_t>(std::stoul(std::string(hex, 8), nullptr, 16)); }

// The text form stores each 32-bit half least significant byte first.
std::string HalvesReversed(const std::string& hex) {
  std::string out;
  for (size_t half = 0; half < hex.size(); half += 8)
    for (int b = 3; b >= 0; --b) out += hex.substr(half + 2 * b, 2);
  // Lowered because StrEncrypt is expected to write lowercase hex.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Uses the explicit size, so 0 bytes inside a key or text are kept.
DynString Text(const std::string& bytes) { return StrFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size())); }

TEST(TextCipher, PublishedVectorsAtTheBlockLevel) {
  for (const Vector& v : kVectors) {
    BlowfishCipher cipher{};
    BlowfishCreate(cipher);
    std::string key = Bytes(v.key);
    // The key length is passed in bytes.
    BlowfishSetKey(cipher, reinterpret_cast<const uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    uint32_t left = Word(v.plain);
    uint32_t right = Word(v.plain + 8);
    BlowfishEncryptBlock(cipher, left, right);
    EXPECT_EQ(left, Word(v.cipher)) << v.key;
    EXPECT_EQ(right, Word(v.cipher + 8)) << v.key;
    BlowfishDecryptBlock(cipher, left, right);
    EXPECT_EQ(left, Word(v.plain));
    EXPECT_EQ(right, Word(v.plain + 8));
    BlowfishDestroy(cipher);
    // Destroy is expected to release the tables and leave p null.
    EXPECT_EQ(cipher.p, nullptr);
  }
}

TEST(TextCipher, PublishedVectorsAtTheTextLevel) {
  for (const Vector& v : kVectors) {
    DynString key = Text(Bytes(v.key));
    // Reversing the halves first lets the text layer's byte order put the published halves into
    // the block unchanged.
    DynString plain = Text(Bytes(HalvesReversed(v.plain)));
    DynString hex = StrEncrypt(key, plain);
    EXPECT_EQ(std::string(hex.data), HalvesReversed(v.cipher)) << v.key;
    DynString back = StrDecrypt(key, hex);
    // Decryption gives the text up to its first 0 byte.
    std::string expected(plain.data, plain.length);
    // When the block holds 0 bytes, only the bytes before the first of them come back, possibly
    // none.
    expected = expected.substr(0, expected.find('\0'));
    EXPECT_EQ(std::string(back.data, back.length), expected);
  }
}

TEST(TextCipher, LengthsAndPadding) {
  DynString key = StrFromCStr("secret");
  struct Case {
    const char* text;
    uint32_t hexLength;
  } cases[] = {{"", 0}, {"a", 16}, {"12345678", 16}, {"123456789", 32}, {"0123456789abcdef", 32}};
  for (const Case& c : cases) {
    DynString hex = StrEncrypt(key, StrFromCStr(c.text));
    EXPECT_EQ(hex.length, c.hexLength) << c.text;
    EXPECT_TRUE(StrEquals(StrDecrypt(key, hex), c.text)) << c.text;
  }
  // Bytes after the text in its last block are 0: equal texts, equal ciphertexts.
  EXPECT_TRUE(StrEquals(StrEncrypt(key, StrFromCStr("123456789")), StrEncrypt(key, StrFromCStr("123456789"))));
  DynString padded = StrEncrypt(key, Text(std::string("9\0\0\0\0\0\0\0", 8)));
  // Skipping the first 16 hex characters of the 9-byte text leaves its second block, "9" plus
  // seven 0 bytes. That block enciphers exactly as the explicit 8-byte text does, because each
  // block is enciphered on its own.
  EXPECT_EQ(std::string(StrEncrypt(key, StrFromCStr("123456789")).data + 16), std::string(padded.data));

  DynString empty;
  EXPECT_EQ(StrDecrypt(key, empty).length, 0u);
}

TEST(TextCipher, HexIsReadLeniently) {
  DynString key = StrFromCStr("k");
  DynString hex = StrEncrypt(key, StrFromCStr("Hello"));
  std::string upper(hex.data);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  DynString argument = StrFromCStr(upper.c_str());
  // Uppercase hex digits are accepted.
  EXPECT_TRUE(StrEquals(StrDecrypt(key, argument), "Hello"));
  EXPECT_TRUE(StrEquals(argument, hex.data));  // the argument was lower-cased in place

  DynString odd = StrFromCStr((std::string(hex.data) + "f").c_str());
  EXPECT_TRUE(StrEquals(StrDecrypt(key, odd), "Hello"));  // a last odd character is ignored

  DynString wrongKey = StrFromCStr("other");
  DynString garbage = StrDecrypt(wrongKey, hex);
  // A wrong key gives arbitrary bytes from the single block, cut at their first 0 byte, so at most
  // 8 of them.
  EXPECT_LE(garbage.length, 8u);
}

TEST(TextCipher, EmptyKeyGivesTheEmptyText) {
  DynString none;
  DynString hex = StrFromCStr("4597F94E78DD9861");
  // An empty key yields an empty result in both directions.
  EXPECT_EQ(StrEncrypt(none, StrFromCStr("text")).length, 0u);
  EXPECT_EQ(StrDecrypt(none, hex).length, 0u);
}

TEST(TextCipher, KeyScheduleWithoutKeyBytesReadsNoKey) {
  BlowfishCipher cipher{};
  BlowfishCreate(cipher);
  // A null key of length 0 must not be read, yet the schedule still runs, so the block round trip
  // returns 1 and 2.
  BlowfishSetKey(cipher, nullptr, 0);
  uint32_t left = 1, right = 2;
  BlowfishEncryptBlock(cipher, left, right);
  BlowfishDecryptBlock(cipher, left, right);
  EXPECT_EQ(left, 1u);
  EXPECT_EQ(right, 2u);
  BlowfishDestroy(cipher);
}

TEST(TextCipher, OnlyTheFirst72KeyBytesTakeEffect) {
  std::string key72(72, 'k');
  for (int n = 0; n < 72; ++n) key72[n] = static_cast<char>('a' + n % 26);
  DynString text = StrFromCStr("some text");
  DynString a = StrEncrypt(Text(key72), text);
  // Bytes past the 72nd change nothing, while dropping the 72nd changes the result, so exactly 72
  // take effect.
  DynString b = StrEncrypt(Text(key72 + "tail that changes nothing"), text);
  DynString c = StrEncrypt(Text(key72.substr(0, 71)), text);
  EXPECT_TRUE(StrEquals(a, b));
  EXPECT_FALSE(StrEquals(a, c));
}

TEST(TextCipher, RandomTextsRoundTrip) {
  std::mt19937 random(3);
  for (int round = 0; round < 50; ++round) {
    std::string key(1 + random() % 20, 0), text(random() % 40, 0);
    for (char& ch : key) ch = static_cast<char>(random());
    // Text bytes run from 1 to 255, never 0, because decryption would stop at a 0 byte; key bytes
    // may be 0. The fixed seed keeps the run repeatable.
    for (char& ch : text) ch = static_cast<char>(1 + random() % 255);
    DynString hex = StrEncrypt(Text(key), Text(text));
    DynString back = StrDecrypt(Text(key), hex);
    ASSERT_EQ(std::string(back.data, back.length), text);
  }
}

TEST(TextCipher, AnyBytesDecryptToSomeText) {
  std::mt19937 random(5);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 70, 0);
    for (char& ch : bytes) ch = static_cast<char>(random());
    // The input need not be hex at all; whatever StrDecrypt makes of it must stay within the
    // bounds below.
    DynString hex = Text(bytes);
    DynString plain = StrDecrypt(StrFromCStr("key"), hex);
    // Two characters make one byte, rounded up to whole blocks: 69 characters give 34 bytes, so at
    // most (34 + 7) / 8 * 8 = 40 bytes of text.
    ASSERT_LE(plain.length, (bytes.size() / 2 + 7) / 8 * 8);
    // The result holds no 0 byte inside, since its length equals its text length.
    ASSERT_EQ(plain.length, StrTextLength(plain));
  }
}

}  // namespace
