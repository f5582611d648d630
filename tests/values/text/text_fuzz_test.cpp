// Bounded random inputs through the text readers, searchers and writers, checked
// against plain reference implementations; run under the sanitizers as well.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/values/text/own_bytes.h"
#include "values/text/number_text.h"
#include "values/text/text_search.h"
#include "values/text/text_split.h"
#include "values/text/text_url.h"

namespace {

// Copies the stored length, so embedded 0 bytes survive into the comparison.
std::string Bytes(const DynString& s) { return std::string(s.data, s.length); }
// Builds from the std::string's size, so 0 bytes are taken as data, not as an end.
DynString Text(const std::string& s) { return StrFromBytes(s.data(), static_cast<uint32_t>(s.size())); }

// The length is drawn uniformly from 0 to most inclusive and each byte from alphabet, which must
// not be empty because of the modulo.
std::string RandomText(std::mt19937& rng, const std::string& alphabet, size_t most) {
  std::string s(rng() % (most + 1), ' ');
  for (char& c : s) c = alphabet[rng() % alphabet.size()];
  return s;
}

// Replaces non-overlapping matches left to right, without rescanning the inserted text; an empty
// find returns the input, so "aaa" with "aa" replaced by "ba" gives "baa".
std::string ReferenceReplace(const std::string& s, const std::string& find, const std::string& replacement) {
  if (find.empty()) return s;
  std::string out;
  size_t from = 0;
  for (size_t at = s.find(find); at != std::string::npos; at = s.find(find, from)) {
    out.append(s, from, at - from);
    out += replacement;
    from = at + find.size();
  }
  return out + s.substr(from);
}

TEST(TextFuzz, SearchAndReplaceAgreeWithReference) {
  // A fixed seed makes every run draw the same inputs, so the round number printed on a failure
  // reproduces it.
  std::mt19937 rng(1234);
  for (int round = 0; round < 20000; ++round) {
    // The alphabet is built with an explicit length 4 so its 0 byte is one of the choices.
    std::string s = RandomText(rng, std::string("ab\0c", 4), 40);
    std::string find = RandomText(rng, std::string("ab\0c", 4), 4);
    std::string replacement = RandomText(rng, "xy", 5);
    DynString text = Text(s), dynFind = Text(find);
    // start ranges from -5 to 44, which covers negative starts and starts past the end of a text
    // of at most 40 bytes.
    int32_t start = static_cast<int32_t>(rng() % 50) - 5;

    // An empty find never matches, and a negative start searches from 0.
    int32_t expected = -1;
    if (!find.empty()) {
      size_t at = s.find(find, start < 0 ? 0 : static_cast<size_t>(start));
      expected = at == std::string::npos ? -1 : static_cast<int32_t>(at);
    }
    ASSERT_EQ(StrFind(text, dynFind, start), expected) << round;

    int32_t reverse = -1;
    if (!find.empty()) {
      // A negative start lets a match begin as late as it still fits; otherwise a match must begin
      // at or before start, and the last such match wins, so "abcabc" with "bc" from 2 gives 1.
      int64_t limit = start < 0 ? int64_t(s.size()) - int64_t(find.size()) : start;
      for (int64_t i = 0; i + find.size() <= s.size() && i <= limit; ++i)
        if (s.compare(static_cast<size_t>(i), find.size(), find) == 0) reverse = static_cast<int32_t>(i);
    }
    ASSERT_EQ(StrFindReverse(text, dynFind, start), reverse) << round;

    // StrReplace must agree with the reference on every random triple, embedded 0 bytes included.
    ASSERT_EQ(Bytes(StrReplace(text, dynFind, Text(replacement))), ReferenceReplace(s, find, replacement)) << round;
  }
}

TEST(TextFuzz, ReadersTakeAnyBytes) {
  std::mt19937 rng(99);
  // The explicit length 32 keeps the trailing 0 byte; the set mixes percent, plus, hex digits,
  // signs, exponents, blanks, high bytes and the split separator.
  const std::string alphabet("%+0123456789aAfFzZ.-eE \t\x80\xc3\xe2\xf0\xff,\0", 32);
  // One array is reused across rounds, so StrSplit must report the count it leaves in parts each
  // time.
  DynArray<DynString> parts;
  for (int round = 0; round < 20000; ++round) {
    DynString text = Text(RandomText(rng, alphabet, 24));
    DynString decoded = StrUrlDecode(text);
    // Decoding never lengthens a text.
    ASSERT_LE(decoded.length, text.length);
    // A decoded text either has no buffer or ends with a 0 byte.
    ASSERT_EQ(decoded.capacity == 0 || decoded.data[decoded.length] == 0, true);
    DynString utf = StrCopy(text);
    StrUtf8ToBytes(utf);
    ASSERT_LE(utf.length, text.length);
    // Reading a number never fails; the 32-bit read agrees with the 64-bit one in range.
    int64_t wide = StrToInt64(text);
    int32_t narrow = StrToInt(text);
    if (text.length < 10) {  // too short to leave the 32-bit range
      ASSERT_EQ(narrow, wide) << Bytes(text);
    }
    (void)StrToNumber(text);
    // The last argument alternates between rounds, so both settings meet the same kind of input.
    int32_t n = StrSplit(text, parts, StrFromCStr(",%"), round % 2 == 0);
    ASSERT_EQ(n, parts.size1);
    // Encoding and then decoding returns the original bytes.
    ASSERT_EQ(Bytes(StrUrlDecode(StrUrlEncode(text))), Bytes(text));
  }
}

// Each step feeds the text a slice of itself (up to and with its 0 byte) and a
// twin text a copy of the same slice: both must end as std::string ends with
// those bytes, and the two with the same capacity.
TEST(TextFuzz, WritersTakeTheTextsOwnBytes) {
  std::mt19937 rng(4321);
  const std::vector<OwnBytesWriter>& writers = OwnBytesWriters();
  for (int round = 0; round < 20000; ++round) {
    std::string expected = RandomText(rng, std::string("ab\0c", 4), 40);
    DynString text = Text(expected), twin = Text(expected);
    // Half the rounds reserve nothing and half reserve 0 to 79 bytes, the same for both texts, so
    // their capacities can still be compared.
    const uint32_t room = rng() % 2 ? rng() % 80 : 0;
    StrReserve(text, room, true);
    StrReserve(twin, room, true);
    for (int step = 0; step < 4; ++step) {
      const OwnBytesWriter& writer = writers[rng() % writers.size()];
      // offset runs from 0 to length, and count from 0 to length+1-offset, so the count can reach
      // past the slice's text into its 0 byte.
      const uint32_t offset = rng() % (text.length + 1);
      const uint32_t count = rng() % (text.length + 2 - offset);
      // The slice is copied before any write, since writing into text may change or move the bytes
      // it points into.
      const std::string slice(text.data + offset, text.length + 1 - offset);
      writer.reference(expected, slice.data(), count);
      writer.dyn(twin, slice.data(), count);
      // Only this call passes a pointer into the text's own buffer; it must end just as twin does.
      writer.dyn(text, text.data + offset, count);
      ASSERT_EQ(Bytes(text), expected) << round << " " << writer.name;
      ASSERT_EQ(Bytes(twin), expected) << round << " " << writer.name;
      ASSERT_EQ(text.capacity, twin.capacity) << round << " " << writer.name;
      ASSERT_EQ(text.data[text.length], 0) << round;
    }
  }
}

}  // namespace
