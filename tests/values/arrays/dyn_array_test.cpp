/*
 * Checks the dimensioned array helpers against exact header values: the sizes, element count,
 * dimension count, strides and capacity, plus the zero fill of storage. Elements are addressed
 * with the first index varying fastest, through ArrayElement or the call operator. A negative
 * index is counted back from its size once. Redimensioning keeps elements by index, and each
 * out-of-range access or oversized count runs in a child process that must print a fixed bounds
 * report.
 */
#include "values/arrays/dyn_array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/values/fatal_cases.h"

namespace {

// Reads the first four entries of sizes, so every call must pass exactly four, with 0 for the
// dimensions not in use.
template <typename T>
void ExpectShape(const DynArray<T>& a, std::initializer_list<int32_t> sizes, int32_t count, int32_t dims,
                 int32_t capacity) {
  const int32_t* s = sizes.begin();
  EXPECT_EQ(a.size1, s[0]);
  EXPECT_EQ(a.size2, s[1]);
  EXPECT_EQ(a.size3, s[2]);
  EXPECT_EQ(a.size4, s[3]);
  EXPECT_EQ(a.count, count);
  EXPECT_EQ(a.dims, dims);
  EXPECT_EQ(a.capacity, capacity);
}

// Capacity in this table is the count rounded down to a multiple of 8, plus 8: 7 gives 8, 8 gives
// 16 and 120 gives 128. Strides multiply the sizes in turn (2, 2*3 = 6, 6*4 = 24). A negative size
// goes in as it is, giving stride2 -10 for sizes 5 and -2; that size still counts as a dimension
// but leaves the count at 5.
TEST(DynArray, DimensioningCapacitiesAndHeader) {
  struct Case {
    int32_t s1, s2, s3, s4;
    int32_t count, dims, capacity, stride1, stride2, stride3;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 8, 0, 0, 0},       {-3, 0, 0, 0, 0, 0, 8, 0, 0, 0},   {1, 0, 0, 0, 1, 1, 8, 1, 0, 0},
      {7, 0, 0, 0, 7, 1, 8, 7, 0, 0},       {8, 0, 0, 0, 8, 1, 16, 8, 0, 0},    {4, 3, 0, 0, 12, 2, 16, 4, 12, 0},
      {2, 3, 4, 5, 120, 4, 128, 2, 6, 24},  {5, -2, 0, 0, 5, 2, 8, 5, -10, 0},  {3, 0, 2, 0, 6, 3, 8, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s1 << "," << c.s2 << "," << c.s3 << "," << c.s4);
    DynArray<int32_t> a;
    ArrayDimInt(a, c.s1, c.s2, c.s3, c.s4);
    ASSERT_NE(a.data, nullptr);
    // A size1 below 1 is stored as 0, as in the -3 row, and leaves no dimension in use.
    ExpectShape(a, {c.s1 < 1 ? 0 : c.s1, c.s2, c.s3, c.s4}, c.count, c.dims, c.capacity);
    EXPECT_EQ(a.stride1, c.stride1);
    EXPECT_EQ(a.stride2, c.stride2);
    EXPECT_EQ(a.stride3, c.stride3);
    // Fresh storage is zero over its whole capacity, not only over count.
    for (int32_t n = 0; n < a.capacity; ++n) EXPECT_EQ(a.data[n], 0);
  }
}

TEST(DynArray, DimensioningReusesLargeEnoughStorage) {
  DynArray<int32_t> a;
  ArrayDimInt(a, 10);
  ASSERT_EQ(a.capacity, 16);
  for (int32_t n = 0; n < 16; ++n) a.data[n] = n + 100;
  int32_t* storage = a.data;
  // The capacity of 16 already holds 12 elements, so the storage is reused and only its first 12
  // places are cleared.
  ArrayDimInt(a, 12);
  EXPECT_EQ(a.data, storage);
  for (int32_t n = 0; n < 12; ++n) EXPECT_EQ(a.data[n], 0);
  EXPECT_EQ(a.data[12], 112);  // beyond count: kept
  // 17 exceeds 16, so new storage of 2*8 + 8 = 24 places is taken.
  ArrayDimInt(a, 17);
  EXPECT_EQ(a.capacity, 24);

  DynArray<double> exact;
  // The exact variant sizes storage to the count with no rounding, so 5 by 3 gives 15.
  ArrayDimNumExact(exact, 0);
  EXPECT_NE(exact.data, nullptr);  // empty storage, still allocated
  EXPECT_EQ(exact.capacity, 0);
  ArrayDimNumExact(exact, 5, 3);
  EXPECT_EQ(exact.capacity, 15);
  EXPECT_EQ(exact.count, 15);
}

TEST(DynArray, AccessAddressesFirstIndexFastest) {
  DynArray<int32_t> a;
  ArrayDimInt(a, 2, 3, 4, 5);
  ArrayElement(a, 1, 2, 3, 4) = 7;
  // The offset is i1 + i2*stride1 + i3*stride2 + i4*stride3 with strides 2, 6 and 24: 1 + 4 + 18 +
  // 96 = 119.
  EXPECT_EQ(a.data[1 + 2 * 2 + 3 * 6 + 4 * 24], 7);
  a(0, 1) = 5;
  EXPECT_EQ(a.data[2], 5);

  DynArray<int32_t> five;
  ArrayDimInt(five, 5);
  five(4) = 44;
  // -1 is counted back from size 5 to place 4.
  EXPECT_EQ(five(-1), 44);
  EXPECT_EQ(&ArrayElement(five, -5), &five.data[0]);
  EXPECT_EQ(&five(3, 0), &five.data[3]);  // a dimension not in use admits index 0
}

TEST(DynArray, NumbersAsIndexesTruncateTowardZero) {
  EXPECT_EQ(ArrayIndex(3.9), 3);
  EXPECT_EQ(ArrayIndex(-3.9), -3);
  // NaN, and any value whose truncation lies outside 32 bits, become INT32_MIN, which no bound
  // admits; 2147483647.5 truncates to INT32_MAX and stays.
  EXPECT_EQ(ArrayIndex(NAN), INT32_MIN);
  EXPECT_EQ(ArrayIndex(3e9), INT32_MIN);
  EXPECT_EQ(ArrayIndex(-3e9), INT32_MIN);
  EXPECT_EQ(ArrayIndex(2147483647.5), INT32_MAX);
}

TEST(DynArray, AssignFillAndSizeQuery) {
  DynArray<int32_t> a;
  const int32_t values[] = {4, 5, 6};
  // Filling from a plain array makes a one-dimensional array of that many elements with the usual
  // capacity: 3 gives 8.
  ArrayFillInt(a, 3, values);
  ExpectShape(a, {3, 0, 0, 0}, 3, 1, 8);
  EXPECT_EQ(a(2), 6);

  DynArray<int32_t> b;
  ArrayDimInt(b, 40);
  // Assignment returns its target.
  EXPECT_EQ(&ArrayAssignInt(b, a), &b);
  ExpectShape(b, {3, 0, 0, 0}, 3, 1, 48);  // storage large enough: kept
  EXPECT_EQ(b(0), 4);
  EXPECT_EQ(b(2), 6);

  ArrayAssignInt(a, a);  // an array assigned to itself keeps its elements
  EXPECT_EQ(a(0), 4);
  EXPECT_EQ(a(2), 6);

  // A count of 0 with no source clears the header to no dimensions while the 8 places of storage
  // stay.
  ArrayFillInt(a, 0, nullptr);
  ExpectShape(a, {0, 0, 0, 0}, 0, 0, 8);

  DynArray<double> n;
  const double numbers[] = {1.5, -2.5};
  ArrayFillNum(n, 2, numbers);
  DynArray<double> m;
  ArrayAssignNum(m, n);
  EXPECT_EQ(m(1), -2.5);

  DynArray<int32_t> d;
  ArrayDimInt(d, 2, 3, 4, 5);
  int32_t expected[] = {2, 3, 4, 5, 0, 0};
  int32_t k[] = {0, 1, 2, 3, 4, -1};
  // ArrayDimSize takes a 0-based dimension number; 4 and -1 lie outside 0 to 3 and give 0.
  for (int n2 = 0; n2 < 6; ++n2) EXPECT_EQ(ArrayDimSize(d, k[n2]), expected[n2]);
}

TEST(DynArray, RedimensionKeepsTheOverlap) {
  DynArray<int32_t> a;
  ArrayDimInt(a, 3, 4);
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 4; ++j) a(i, j) = 10 * i + j + 1;
  // Elements are kept by index pair, not by offset: (1,1) sat at 1 + 1*3 = 4 and now sits at 1 +
  // 1*5 = 6. Rows 3 and 4 are new and read 0, and columns 2 and 3 are dropped.
  ArrayRedimInt(a, 5, 2);
  ExpectShape(a, {5, 2, 0, 0}, 10, 2, 16);
  for (int32_t i = 0; i < 5; ++i)
    for (int32_t j = 0; j < 2; ++j) EXPECT_EQ(a(i, j), i < 3 ? 10 * i + j + 1 : 0) << i << "," << j;

  // Integer and number arrays keep all four dimensions.
  DynArray<double> n;
  ArrayDimNum(n, 2, 2, 2, 2);
  n(1, 1, 1, 1) = 9;
  n(0, 1, 0, 1) = 8;
  ArrayRedimNum(n, 3, 2, 2, 3);
  EXPECT_EQ(n(1, 1, 1, 1), 9);
  EXPECT_EQ(n(0, 1, 0, 1), 8);

  // A one-dimensional array grown to two keeps its elements at second index 0.
  DynArray<int32_t> line;
  const int32_t values[] = {1, 2, 3};
  ArrayFillInt(line, 3, values);
  ArrayRedimInt(line, 3, 2);
  EXPECT_EQ(line(2, 0), 3);
  EXPECT_EQ(line(2, 1), 0);

  // One dimension to one, growing and shrinking: past the overlap every place
  // of the storage is 0, as in storage just made, also where the old storage
  // kept values out of reach.
  DynArray<int32_t> stale;
  ArrayDimInt(stale, 10);
  for (int32_t i = 0; i < 10; ++i) stale(i) = i + 1;
  ArrayDimInt(stale, 3);  // storage kept: 4 to 10 stay in places 3 to 9
  stale(0) = 7;
  stale(2) = 9;
  // 20 elements exceed the capacity of 16 left from the first dimensioning, so the test expects 24
  // places, all 0 past place 2, although places 3 to 9 held 4 to 10.
  ArrayRedimInt(stale, 20);
  ExpectShape(stale, {20, 0, 0, 0}, 20, 1, 24);
  EXPECT_EQ(stale(0), 7);
  EXPECT_EQ(stale(2), 9);
  for (int32_t i = 3; i < stale.capacity; ++i) ASSERT_EQ(stale.data[i], 0) << i;
  stale(19) = 5;
  // Shrinking to 2 gives a capacity of 8 and drops the 5 at place 19 along with the 9 at place 2.
  ArrayRedimInt(stale, 2);
  ExpectShape(stale, {2, 0, 0, 0}, 2, 1, 8);
  EXPECT_EQ(stale(0), 7);
  for (int32_t i = 1; i < stale.capacity; ++i) ASSERT_EQ(stale.data[i], 0) << i;

  // size1 below 1 clears the header but keeps the storage.
  int32_t* storage = a.data;
  // The 5 given for size2 is dropped as well; all four sizes go to 0.
  ArrayRedimInt(a, 0, 5);
  EXPECT_EQ(a.data, storage);
  ExpectShape(a, {0, 0, 0, 0}, 0, 0, 16);
  EXPECT_EQ(a.stride1, 0);
}

// Each report prints the sizes and then the indexes, each in brackets four characters wide, and
// standard output must then read "error: 9".
TEST(DynArray, OutOfBoundsEndsTheProgramWithTheReport) {
  const FatalCase cases[] = {
      {"one dimension",
       [] {
         DynArray<int32_t> a;
         ArrayDimInt(a, 10);
         // 12 is past the last index, 9, of size 10.
         ArrayElement(a, 12);
       },
       "bounds: [  10]\naccess: [  12]\n", "error: 9\n"},
      {"two dimensions",
       [] {
         DynArray<int32_t> a;
         ArrayDimInt(a, 2, 3);
         a(5, 1);
       },
       "bounds: [   2][   3]\naccess: [   5][   1]\n", "error: 9\n"},
      {"second index at its size",
       [] {
         DynArray<int32_t> a;
         ArrayDimInt(a, 4, 3);
         // An index equal to its size is already out: a second size of 3 admits 0 to 2.
         a(1, 3);
       },
       "bounds: [   4][   3]\naccess: [   1][   3]\n", "error: 9\n"},
      {"negative index counted once",
       [] {
         DynArray<int32_t> a;
         ArrayDimInt(a, 5);
         // -6 counted back once from 5 gives -1, still negative, and the report shows that
         // adjusted value.
         a(-6);
       },
       "bounds: [   5]\naccess: [  -1]\n", "error: 9\n"},
      {"integer arrays report two dimensions",
       [] {
         DynArray<int32_t> a;
         ArrayDimInt(a, 2, 2, 2);
         // Only the first two sizes and indexes appear for an integer array, even though the third
         // index is the one out of range.
         a(0, 0, 2);
       },
       "bounds: [   2][   2]\naccess: [   0][   0]\n", "error: 9\n"},
      {"number arrays report up to four",
       [] {
         DynArray<double> a;
         ArrayDimNum(a, 2, 2, 2);
         // A number array lists the third size and index as well.
         a(0, 0, 2);
       },
       "bounds: [   2][   2][   2]\naccess: [   0][   0][   2]\n", "error: 9\n"},
      {"never dimensioned",
       [] {
         DynArray<double> a;
         // A never dimensioned array reports size 0 and admits no index.
         a(0);
       },
       "bounds: [   0]\naccess: [   0]\n", "error: 9\n"},
      {"dimension not in use admits only 0",
       [] {
         DynArray<double> a;
         ArrayDimNum(a, 3);
         // A second index of 1 on a one-dimensional array fails, and the report lists only the
         // dimension in use.
         a(1, 1);
       },
       "bounds: [   3]\naccess: [   1]\n", "error: 9\n"},
      {"negative second size admits nothing",
       [] {
         DynArray<int32_t> a;
         ArrayDimInt(a, 3, -2);
         // A negative second size admits no second index, not even 0, and the report shows the
         // first dimension alone.
         a(1, 0);
       },
       "bounds: [   3]\naccess: [   1]\n", "error: 9\n"},
      {"wide numbers take more room",
       [] {
         DynArray<int32_t> a;
         ArrayDimInt(a, 3);
         // ArrayIndex(NAN) is INT32_MIN; adding the size 3 once gives -2147483645, which overflows
         // the four-character field and is printed whole.
         a(ArrayIndex(NAN));
       },
       "bounds: [   3]\naccess: [-2147483645]\n", "error: 9\n"},
      {"count beyond 32 bits",
       [] {
         DynArray<int32_t> a;
         // 65536 times 65536 is 2 to the 32nd, one past the 32-bit range, so dimensioning fails
         // before any access. Nothing goes to standard error, and "error: 7" goes to standard
         // output.
         ArrayDimInt(a, 65536, 65536);
       },
       "", "error: 7\n"},
      {"empty array after size1 0",
       [] {
         DynArray<int32_t> a;
         ArrayDimInt(a, 0);
         a(0);
       },
       "bounds: [   0]\naccess: [   0]\n", "error: 9\n"},
  };
  ExpectFatalCases(cases);
}

TEST(DynArray, BoundsReportGoesToTheDebuggerFirst) {
  ChildResult r = RunInChild([] {
    // The handler receives each report line separately and writes it with a TX prefix; the same
    // lines still reach standard error afterwards.
    ValueSetDebugHandler([](const char* text) { std::fprintf(stderr, "TX%s", text); });
    DynArray<int32_t> a;
    ArrayDimInt(a, 1);
    a(1);
  });
  EXPECT_EQ(r.err, "TXbounds: [   1]\nTXaccess: [   1]\nbounds: [   1]\naccess: [   1]\n");
}

}  // namespace
