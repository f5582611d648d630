/*
 * Tests StrSplit. Split turns a std::string into a DynString, splits it into a fresh DynArray and
 * turns the parts back into std::strings, checking that the returned number, the parts read
 * through size1 and the count field agree. The other tests check three things: that a split reuses
 * the storage an array already has, that a delimiter set stops at its first 0 byte, and that the
 * resulting header matches the one ArrayPush builds element by element.
 */
#include "values/text/text_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "values/arrays/array_ops.h"

namespace {

std::vector<std::string> Split(const std::string& text, const char* delimiters, bool dropEmpty) {
  DynArray<DynString> parts;
  DynString t = StrFromBytes(text.data(), static_cast<uint32_t>(text.size()));
  int32_t n = StrSplit(t, parts, StrFromCStr(delimiters), dropEmpty);
  std::vector<std::string> result;
  for (int32_t i = 0; i < parts.size1; ++i) result.emplace_back(parts(i).data, parts(i).length);
  EXPECT_EQ(n, static_cast<int32_t>(result.size()));
  EXPECT_EQ(parts.count, n);
  return result;
}

using Parts = std::vector<std::string>;

TEST(TextSplit, Cases) {
  struct Case {
    std::string text;
    const char* delimiters;
    bool dropEmpty;
    Parts expected;
  } cases[] = {
      {"a,b,,c", ",", false, {"a", "b", "", "c"}},
      {"a,b,,c", ",", true, {"a", "b", "c"}},
      {",a", ",", false, {"", "a"}},
      {",a", ",", true, {"a"}},
      {"a,", ",", false, {"a"}},
      {",,a,,b,,", ",", true, {"a", "b"}},
      {",,a,,b,,", ",", false, {"", "", "a", "", "b", ""}},
      {"", ",", false, {}},
      {",", ",", false, {""}},
      {",,,", ",", true, {}},
      {"a b", "", false, {"a b"}},
      {"k=v;x", "=;", false, {"k", "v", "x"}},
      {std::string("a,b\0,c", 6), ",", false, {"a", "b"}},  // the text ends at its first 0 byte
      {std::string("\0a", 2), ",", false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text, c.delimiters, c.dropEmpty), c.expected) << c.text;
}

TEST(TextSplit, ReusesTheArrayStorage) {
  DynArray<DynString> parts;
  // Two dimensions of 3 x 2 need 6 elements, so they get storage for 64 (ArrayGrownCapacity(6,
  // 64)). The split must fall back to one dimension and, since its 2 parts fit, keep that block.
  ArrayDim(parts, 3, 2);
  parts(0, 1) = StrFromCStr("old");
  DynString* storage = parts.data;
  EXPECT_EQ(StrSplit(StrFromCStr("x y"), parts, StrFromCStr(" "), false), 2);
  EXPECT_EQ(parts.data, storage);
  EXPECT_EQ(parts.size2, 0);
  EXPECT_TRUE(StrEquals(parts(0), "x"));
  EXPECT_TRUE(StrEquals(parts(1), "y"));
  // Splitting an element of the same array reads a copy of it.
  EXPECT_EQ(StrSplit(parts(0), parts, StrFromCStr(""), false), 1);
  EXPECT_TRUE(StrEquals(parts(0), "x"));
}

TEST(TextSplit, DelimiterSetEndsAtItsZeroByte) {
  DynString delimiters = StrFromBytes(";\0,", 3);
  DynArray<DynString> parts;
  EXPECT_EQ(StrSplit(StrFromCStr("a,b;c"), parts, delimiters, false), 2);
  EXPECT_TRUE(StrEquals(parts(0), "a,b"));
}

}  // namespace

namespace {

// The array after a split is what appending the parts one by one leaves.
TEST(TextSplit, EndsAsAppendingEachPartWould) {
  // Starting sizes and part counts straddle the 64-element steps: 62 and 63 elements get storage
  // for 64, and 64 gets 128. A push keeps its storage only while two places are free, so the 64th
  // and 128th parts move the array to 128 and then 192.
  for (int32_t startCapacityParts : {0, 10, 62, 63, 64, 100}) {
    for (int32_t n : {0, 1, 62, 63, 64, 65, 127, 128, 129, 300}) {
      std::string text;
      for (int32_t i = 0; i < n; ++i) text += "p" + std::to_string(i) + ",";
      DynArray<DynString> split, pushed;
      if (startCapacityParts > 0) {
        ArrayDim(split, startCapacityParts);
        ArrayDim(pushed, startCapacityParts);
      }
      // Only the shape is cleared, so the pushes start at size1 0 over the storage ArrayDim left,
      // the same capacity the split array starts with.
      ArrayClearShape(pushed);
      for (int32_t i = 0; i < n; ++i) ArrayPush(pushed, StrFromCStr(("p" + std::to_string(i)).c_str()));
      ASSERT_EQ(StrSplit(StrFromCStr(text.c_str()), split, StrFromCStr(","), false), n);
      SCOPED_TRACE(testing::Message() << startCapacityParts << " " << n);
      EXPECT_EQ(split.capacity, pushed.capacity);
      EXPECT_EQ(split.stride1, pushed.stride1);
      EXPECT_EQ(split.dims, pushed.dims);
      EXPECT_EQ(split.size1, pushed.size1);
      EXPECT_EQ(split.count, pushed.count);
      for (int32_t i = 0; i < n; ++i) ASSERT_TRUE(StrEquals(split(i), pushed(i)));
    }
  }
}

}  // namespace
