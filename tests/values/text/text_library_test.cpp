/*
 * Checks the text library by worked examples: substrings, trimming, truncation, case changes, byte
 * and substring search, replacement, URL encoding and decoding, and UTF-8 narrowing. Bytes reads a
 * DynString by its stored length and Text builds one from a std::string's size, so embedded 0
 * bytes take part in every comparison. Cases pin the edge rules: negative or out-of-range starts
 * and counts, empty and null operands, and malformed escapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "values/text/text_edit.h"
#include "values/text/text_search.h"
#include "values/text/text_url.h"

namespace {

std::string Bytes(const DynString& s) { return std::string(s.data, s.length); }
DynString Text(const std::string& s) { return StrFromBytes(s.data(), static_cast<uint32_t>(s.size())); }

// A negative count takes the rest of the text, counts are clamped to the end even at INT32_MAX,
// and a start that is negative or at or past the end gives an empty result.
TEST(TextLibrary, Mid) {
  DynString hello = StrFromCStr("hello");
  struct Case {
    int32_t start, count;
    const char* expected;
  } cases[] = {
      {1, 3, "ell"}, {3, -1, "lo"}, {3, 10, "lo"}, {1, INT32_MAX, "ello"}, {5, 1, ""},
      {-1, 2, ""},   {0, 0, ""},    {0, -5, "hello"}, {INT32_MAX, INT32_MAX, ""}, {INT32_MIN, 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(StrMid(hello, c.start, c.count)), c.expected) << c.start << "," << c.count;
  // An empty result carries no buffer.
  EXPECT_EQ(StrMid(hello, 0, 0).capacity, 0u);
  // Embedded 0 bytes are copied like any other byte.
  EXPECT_EQ(Bytes(StrMid(Text(std::string("a\0b", 3)), 1, 2)), std::string("\0b", 2));
}

TEST(TextLibrary, Trimming) {
  // The second text is a set of bytes; only runs of those bytes at the chosen end are removed.
  EXPECT_EQ(Bytes(StrTrimLeft(StrFromCStr("  ab "), StrFromCStr(" "))), "ab ");
  EXPECT_EQ(Bytes(StrTrimRight(StrFromCStr("  ab "), StrFromCStr(" "))), "  ab");
  EXPECT_EQ(Bytes(StrTrimRight(StrFromCStr("xxx"), StrFromCStr("x"))), "");
  EXPECT_EQ(Bytes(StrTrimLeft(StrFromCStr("xxx"), StrFromCStr("x"))), "");
  // An empty set trims nothing.
  EXPECT_EQ(Bytes(StrTrimLeft(StrFromCStr(" a"), DynString())), " a");
  EXPECT_EQ(Bytes(StrTrimRight(StrFromCStr("a "), DynString())), "a ");
  EXPECT_EQ(Bytes(StrTrimLeft(StrFromCStr("\t \tx\t"), StrFromCStr(" \t"))), "x\t");
  // The set is read by its stored length: a 0 byte can be trimmed.
  EXPECT_EQ(Bytes(StrTrimRight(Text(std::string("ab\0\0", 4)), Text(std::string("\0", 1)))), "ab");

  DynString line = StrFromCStr("ab\r\n");
  // Removes control bytes from the end and writes a new 0 after the last kept byte.
  StrTrimControlTail(line);
  EXPECT_EQ(Bytes(line), "ab");
  EXPECT_EQ(line.data[2], 0);
  DynString high = StrFromCStr("a\xe9\x1f");
  // 0xe9 is kept while 0x1f goes, so bytes of 0x80 and above are not counted as control bytes.
  StrTrimControlTail(high);
  EXPECT_EQ(Bytes(high), "a\xe9");
  DynString controls = StrFromCStr("\x01\x02");
  StrTrimControlTail(controls);
  EXPECT_EQ(controls.length, 0u);
  DynString empty;
  StrTrimControlTail(empty);
  // Trimming an empty text leaves it pointing at the shared empty text.
  EXPECT_EQ(empty.data, StrSharedEmpty());
}

TEST(TextLibrary, TruncateAndCase) {
  DynString t = StrFromCStr("abcdef");
  uint32_t capacity = t.capacity;
  // -1 and the current length both leave the text unchanged.
  StrTruncate(t, -1);
  StrTruncate(t, 6);
  EXPECT_EQ(Bytes(t), "abcdef");
  // Shortening writes a 0 at the new end and keeps the buffer, so the capacity stays as it was.
  StrTruncate(t, 2);
  EXPECT_EQ(Bytes(t), "ab");
  EXPECT_EQ(t.data[2], 0);
  EXPECT_EQ(t.capacity, capacity);

  // Only ASCII letters change case; 0xe9, 0xc9 and digits pass through.
  EXPECT_EQ(Bytes(StrUpper(StrFromCStr("a\xe9" "1z"))), "A\xe9" "1Z");
  EXPECT_EQ(Bytes(StrLower(StrFromCStr("A\xc9" "1Z"))), "a\xc9" "1z");
  DynString mixed = StrFromCStr("MiXeD");
  StrUpperInPlace(mixed);
  EXPECT_EQ(Bytes(mixed), "MIXED");
  StrLowerInPlace(mixed);
  EXPECT_EQ(Bytes(mixed), "mixed");
  DynString withZero = Text(std::string("a\0b", 3));
  // The in-place form runs over the stored length, so it continues past the 0 byte.
  StrUpperInPlace(withZero);
  EXPECT_EQ(Bytes(withZero), std::string("A\0B", 3));
}

TEST(TextLibrary, ByteSearch) {
  // Returns the offset of the first match or -1; an empty pattern, a null on either side, or a
  // pattern longer than the text all give -1.
  EXPECT_EQ(ByteSearch("abc", 3, "", 0), -1);
  EXPECT_EQ(ByteSearch("", 0, "a", 1), -1);
  EXPECT_EQ(ByteSearch(nullptr, 3, "a", 1), -1);
  EXPECT_EQ(ByteSearch("abc", 3, nullptr, 1), -1);
  EXPECT_EQ(ByteSearch("abc", 3, "abc", 3), 0);
  EXPECT_EQ(ByteSearch("abc", 3, "abd", 3), -1);
  EXPECT_EQ(ByteSearch("ab", 2, "abc", 3), -1);
  EXPECT_EQ(ByteSearch("xxabcabc", 8, "abc", 3), 2);
  EXPECT_EQ(ByteSearch("a\0ba\0c", 6, "a\0c", 3), 3);
  // After the partial match at 0 fails, the search still finds "abac" at 4.
  EXPECT_EQ(ByteSearch("abababac", 8, "abac", 4), 4);
  EXPECT_EQ(ByteSearch("zzzzzzzz", 8, "az", 2), -1);
}

TEST(TextLibrary, FindForwardAndBack) {
  DynString abcabc = StrFromCStr("abcabc"), bc = StrFromCStr("bc");
  struct Case {
    int32_t start, forward, reverse;
  } cases[] = {{2, 4, 1}, {6, -1, 4}, {3, 4, 1}, {0, 1, -1}, {-1, 1, 4}, {-100, 1, 4}, {100, -1, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(StrFind(abcabc, bc, c.start), c.forward) << c.start;
    EXPECT_EQ(StrFind(abcabc, "bc", c.start), c.forward) << c.start;
    EXPECT_EQ(StrFind("abcabc", bc, c.start), c.forward) << c.start;
    EXPECT_EQ(StrFind("abcabc", "bc", c.start), c.forward) << c.start;
    EXPECT_EQ(StrFindReverse(abcabc, bc, c.start), c.reverse) << c.start;
    EXPECT_EQ(StrFindReverse(abcabc, "bc", c.start), c.reverse) << c.start;
    EXPECT_EQ(StrFindReverse("abcabc", bc, c.start), c.reverse) << c.start;
    EXPECT_EQ(StrFindReverse("abcabc", "bc", c.start), c.reverse) << c.start;
  }
  EXPECT_EQ(StrFind(abcabc, "", 0), -1);
  EXPECT_EQ(StrFind(abcabc, static_cast<const char*>(nullptr), 0), -1);
  EXPECT_EQ(StrFind(static_cast<const char*>(nullptr), "a", 0), -1);
  // Reverse matches may overlap, so the last "aa" in "aaa" begins at 1.
  EXPECT_EQ(StrFindReverse("aaa", "aa", -1), 1);
  EXPECT_EQ(StrFindReverse("aba", "a", 10), 2);
  EXPECT_EQ(StrFindReverse("ab", "abc", -1), -1);
  EXPECT_EQ(StrFindReverse("abc", "", -1), -1);
  // A DynString is searched by its stored length, a zero-terminated text up to its 0.
  DynString withZero = Text(std::string("a\0bc", 4));
  EXPECT_EQ(StrFind(withZero, "bc", 0), 2);
  // Through the raw pointer the search stops at the 0 byte, so "bc" is not found.
  EXPECT_EQ(StrFind(withZero.data, "bc", 0), -1);
}

TEST(TextLibrary, FirstOfAndFirstNotOf) {
  const char* text = "key = value";
  // Both return a pointer into the text, or nullptr when there is none.
  EXPECT_EQ(StrFindFirstOf(text, "= "), text + 3);
  EXPECT_EQ(StrFindFirstNotOf(text, "key"), text + 3);
  EXPECT_EQ(StrFindFirstOf(text, "xz"), nullptr);
  EXPECT_EQ(StrFindFirstNotOf("aaa", "a"), nullptr);
  // With an empty or null set nothing is a member, so FirstOf finds nothing and FirstNotOf stops
  // at the first byte.
  EXPECT_EQ(StrFindFirstOf(text, ""), nullptr);
  EXPECT_EQ(StrFindFirstNotOf(text, ""), text);
  EXPECT_EQ(StrFindFirstOf("", "a"), nullptr);
  EXPECT_EQ(StrFindFirstOf(nullptr, "a"), nullptr);
  EXPECT_EQ(StrFindFirstNotOf(text, nullptr), text);
}

// Matches are replaced left to right without overlap and without rescanning the inserted text, so
// "abb" gives "ab" and "aaa" with "aa" gives "baa".
TEST(TextLibrary, Replace) {
  struct Case {
    const char *text, *find, *replacement, *expected;
  } cases[] = {
      {"abab", "ab", "x", "xx"},       {"abb", "ab", "a", "ab"},      {"aaa", "a", "aa", "aaaaaa"},
      {"abc", "b", "", "ac"},          {"abc", "", "x", "abc"},       {"abc", "abc", "", ""},
      {"aaaa", "aa", "b", "bb"},       {"abcabc", "b", "X", "aXcaXc"}, {"abcabc", "bc", "XY", "aXYaXY"},
      {"aaa", "aa", "ba", "baa"},      {"", "a", "b", ""},            {"xyz", "q", "r", "xyz"},
  };
  for (const Case& c : cases) {
    DynString text = StrFromCStr(c.text);
    DynString result = StrReplace(text, StrFromCStr(c.find), StrFromCStr(c.replacement));
    EXPECT_EQ(Bytes(result), c.expected) << c.text << " " << c.find << " " << c.replacement;
    // The input text is left unchanged.
    EXPECT_EQ(Bytes(text), c.text);
    // A result with a buffer is 0-terminated.
    EXPECT_TRUE(result.capacity == 0 || result.data[result.length] == 0);
  }
  DynString withZero = Text(std::string("a\0a\0", 4));
  // A 0 byte can be the text searched for.
  EXPECT_EQ(Bytes(StrReplace(withZero, Text(std::string("\0", 1)), StrFromCStr("--"))), "a--a--");
}

TEST(TextLibrary, UrlEncodeDecodeExamples) {
  // Letters and digits pass through; every other byte becomes % and two lowercase hex digits.
  EXPECT_EQ(Bytes(StrUrlEncode(StrFromCStr("a b"))), "a%20b");
  // A byte of 0x80 or above is first written as its two-byte UTF-8 form and then escaped, so 0xe9
  // becomes %c3%a9.
  EXPECT_EQ(Bytes(StrUrlEncode(StrFromCStr("\xe9"))), "%c3%a9");
  EXPECT_EQ(Bytes(StrUrlEncode(StrFromCStr("\x80"))), "%c2%80");
  EXPECT_EQ(Bytes(StrUrlEncode(StrFromCStr("-"))), "%2d");
  EXPECT_EQ(Bytes(StrUrlEncode(StrFromCStr("Az09+"))), "Az09%2b");
  EXPECT_EQ(Bytes(StrUrlEncode(Text(std::string("\0", 1)))), "%00");
  // Encoding an empty text allocates nothing.
  EXPECT_EQ(StrUrlEncode(DynString()).capacity, 0u);

  struct Case {
    const char *text, *expected;
  } cases[] = {
      {"%41+%c3%a9", "A \xe9"}, {"100%", "100"}, {"%zz", "z"}, {"%4z", "z"}, {"%4", ""}, {"%%41", "41"},
      {"%C3%A9", "\xe9"},       {"a+b", "a b"}, {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(StrUrlDecode(StrFromCStr(c.text))), c.expected) << c.text;
}

TEST(TextLibrary, EveryByteRoundTripsThroughUrlCoding) {
  std::string all;
  // Each of the 256 bytes is checked alone and then all of them in one text.
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    DynString decoded = StrUrlDecode(StrUrlEncode(Text(one)));
    EXPECT_EQ(Bytes(decoded), one) << b;
    all += one;
  }
  EXPECT_EQ(Bytes(StrUrlDecode(StrUrlEncode(Text(all)))), all);
}

TEST(TextLibrary, Utf8ToBytes) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"abc", "abc"},
      {"\xc3\xa9", "\xe9"},                       // two bytes: Latin-1 comes back
      {"\xe2\x82\xac", "\xac"},                   // three bytes: low 8 bits of U+20AC
      {"\xf0\x9f\x98\x80", "\xb0"},               // four bytes: (0x98 * 64 + 0) mod 256 - 80
      {"\xf0\x80\x80\x81", "\xb1"},               // and the subtraction wraps
      {"\x80\xbfx", "x"},                         // stray continuation bytes
      {"\xf8\xffx", "x"},                         // bytes 248 to 255
      {"x\xc3", "x"},                             // cut off by the end
      {"x\xe2\x82", "x"},                        // lead dropped, then the stray byte
      {std::string("\xc3\0", 2), "\xc0"},         // whatever follows is the continuation
  };
  // Each case narrows in place; the 0 after the new, shorter end must be rewritten.
  for (const Case& c : cases) {
    DynString text = Text(c.text);
    StrUtf8ToBytes(text);
    EXPECT_EQ(Bytes(text), c.expected);
    EXPECT_EQ(text.data[text.length], 0);
  }
}

}  // namespace
