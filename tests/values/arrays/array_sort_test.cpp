/*
 * Tests of ArraySortStr on a DynArray's texts, given pointers to the first and last element.
 * Without a compare function the texts sort in unsigned byte order; a compare function returns a
 * double, which ArraySortCompare truncates toward zero. Also covered are the stack depth on long
 * sorted ranges and ArraySortSwap.
 */
#include "values/arrays/array_sort.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "values/arrays/array_ops.h"

namespace {

// Compares lowercased bytes up to the first difference or the shared terminator, so texts that
// differ only in case compare equal.
double IgnoringCase(const DynString& a, const DynString& b) {
  for (uint32_t n = 0;; ++n) {
    int x = std::tolower(static_cast<unsigned char>(a.data[n]));
    int y = std::tolower(static_cast<unsigned char>(b.data[n]));
    if (x != y || x == 0) return x - y;
  }
}

// Multiplying by 0.4 turns a strcmp result of -1 or 1 into a fraction that truncates to 0, so such
// pairs count as equal.
double Scaled(const DynString& a, const DynString& b) { return std::strcmp(a.data, b.data) * 0.4; }
double AlwaysAfter(const DynString&, const DynString&) { return 1.5; }
double AlwaysBefore(const DynString&, const DynString&) { return -7; }
double NotANumber(const DynString&, const DynString&) { return NAN; }

std::vector<std::string> Sorted(const std::vector<std::string>& texts, ArraySortCompareFunction compare) {
  DynArray<DynString> a;
  for (const std::string& t : texts) ArrayPush(a, StrFromCStr(t.c_str()));
  ArraySortStr(&a(0), &a(-1), compare);
  std::vector<std::string> out;
  for (int32_t n = 0; n < a.size1; ++n) out.emplace_back(a(n).data);
  return out;
}

using Texts = std::vector<std::string>;

TEST(ArraySort, WorkedOrders) {
  struct Case {
    Texts in;
    ArraySortCompareFunction compare;
    Texts out;
  } cases[] = {
      {{"b", "a", "c"}, nullptr, {"a", "b", "c"}},
      {{"a", "B"}, nullptr, {"B", "a"}},
      {{"\xe9", "z"}, nullptr, {"z", "\xe9"}},  // bytes compare unsigned
      {{"a", "A"}, IgnoringCase, {"A", "a"}},
      {{"A", "a"}, IgnoringCase, {"a", "A"}},
      {{"b", "B", "a"}, IgnoringCase, {"a", "B", "b"}},
      {{"only"}, nullptr, {"only"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(c.in, c.compare), c.out);
}

TEST(ArraySort, MatchesAReferenceSortOnRandomRanges) {
  // A fixed seed keeps the 300 rounds the same on every run. Texts of 1 to 3 repeats of one letter
  // from a to d give many duplicates, and std::sort gives the expected order.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    Texts texts(1 + random() % 40);
    for (std::string& t : texts) t = std::string(1 + random() % 3, static_cast<char>('a' + random() % 4));
    Texts expected = texts;
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(Sorted(texts, nullptr), expected);
  }
}

TEST(ArraySort, CompareResultsTruncateTowardZero) {
  // For "a" and "b" the scaled result is a fraction that truncates to 0, 1.5 becomes 1, and NaN
  // gives 0.
  EXPECT_EQ(ArraySortCompare(StrFromCStr("a"), StrFromCStr("b"), Scaled), 0);
  EXPECT_EQ(ArraySortCompare(StrFromCStr("a"), StrFromCStr("b"), AlwaysAfter), 1);
  EXPECT_EQ(ArraySortCompare(StrFromCStr("a"), StrFromCStr("b"), NotANumber), 0);
  // With every pair equal the texts only change places; none is lost.
  Texts out = Sorted({"c", "a", "b", "d"}, Scaled);
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (Texts{"a", "b", "c", "d"}));
}

TEST(ArraySort, InconsistentCompareFunctionsStayInsideTheRange) {
  // A function that puts every pair after, or every pair before, must still leave each text in the
  // range exactly once.
  for (ArraySortCompareFunction f : {AlwaysAfter, AlwaysBefore}) {
    Texts out = Sorted({"e", "d", "c", "b", "a", "f", "g"}, f);
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (Texts{"a", "b", "c", "d", "e", "f", "g"}));
  }
}

TEST(ArraySort, LongRangeAlreadyInOrderKeepsTheStackShallow) {
  // A range in order makes every pass split off one text; a recursion as deep
  // as the range would overflow this child's small stack.
  ChildResult r = RunInChild([] {
    // The stack limit is set in the child only, so an overflow ends the child with a signal that
    // r.signal reports.
    const rlimit small = {256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_STACK, &small);
    DynArray<DynString> a;
    ArrayDim(a, 12000);
    char text[16];
    for (int32_t n = 0; n < a.size1; ++n) {
      // Zero-padded six-digit numbers make byte order match numeric order, so the range starts out
      // sorted.
      std::snprintf(text, sizeof text, "%06d", n);
      StrAssignCStr(a(n), text);
    }
    ArraySortStr(&a(0), &a(-1), nullptr);
    for (int32_t n = 1; n < a.size1; ++n)
      if (std::strcmp(a(n - 1).data, a(n).data) >= 0) return;
    std::printf("sorted\n");
  });
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.out, "sorted\n");
}

TEST(ArraySort, SwapExchangesFieldsOnly) {
  DynString a = StrFromCStr("first text");
  DynString b = StrFromCStr("b");
  char* bufferA = a.data;
  // The swap exchanges the fields, buffer pointer included, so a's buffer passes to b without any
  // text being copied.
  ArraySortSwap(a, b);
  EXPECT_EQ(b.data, bufferA);
  EXPECT_TRUE(StrEquals(a, "b"));
  EXPECT_TRUE(StrEquals(b, "first text"));
}

}  // namespace
