/*
 * Tests of the DynArray operations: storage that grows in steps of 64 and is kept across
 * dimensioning, pushes, re-dimensioning that keeps the first two indices, deletion that shifts
 * later rows down, and the fatal reports for misuse, checked through ExpectFatalCases. The record
 * types below are only fields with defaults, and the tests read those defaults back after a
 * dimensioning.
 */
#include "values/arrays/array_ops.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/values/fatal_cases.h"

namespace {

// Records of the UserType shape as a program declares them for its arrays,
// with the field sets of the game's types.
using __VANTREL__::UserType;
class Acid final : public UserType {
 public:
  double x = 0, y = 0, spareA = 0, spareB = 0;
};
class Dust final : public UserType {
 public:
  // alpha starts at -1, not 0, so a test can tell a reset to the type's defaults from memory that
  // was only zeroed.
  double x = 0, y = 0, timer = 0, frame = 0, alpha = -1;
};
class Walker final : public UserType {
 public:
  int32_t x = 0, y = 0, spareA = 0, spareB = 0, dir = 0, falling = 0, jumpVelocity = 0;
  double jumping = 0, jumpLength = 0;
  // Walker mixes int32_t and double fields, and its last field is read after dimensioning to check
  // that the whole record was reset.
  int32_t padTile = 0, walking = 0, speed = 0, dustTimer = 0, climbTimer = 0, countdownSpawned = 0, startCounter = 0;
};
class Spike final : public UserType {
 public:
  double x = 0, y = 0, dir = 0, timer = 0, frame = 0;
};
class Counter final : public UserType {
 public:
  double x = 0, y = 0, timer = 0, frame = 0;
};
class Circle final : public UserType {
 public:
  double x = 0, y = 0, shrinking = 0, spare = 0, scale = 0;
};

DynString Text(const char* s) { return StrFromCStr(s); }

TEST(ArrayOps, StorageGrowsInStepsOf64) {
  DynArray<DynString> a;
  // Dimensioning to 0 allocates nothing, and the first push then takes a full step of 64 places.
  ArrayDim(a, 0);
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.capacity, 0);
  ArrayPush(a, Text("first"));
  EXPECT_EQ(a.capacity, 64);
  EXPECT_EQ(a.size1, 1);
  EXPECT_EQ(a.count, 1);
  EXPECT_TRUE(StrEquals(a(0), "first"));

  // After this loop the array holds 62 texts in 64 places, which sets up the two pushes below.
  for (int n = 1; n < 62; ++n) ArrayPush(a, Text(std::to_string(n).c_str()));
  ASSERT_EQ(a.size1, 62);
  DynString* storage = a.data;
  ArrayPush(a, Text("62"));  // two places free: kept
  EXPECT_EQ(a.data, storage);
  EXPECT_EQ(a.size1, 63);
  ArrayPush(a, Text("63"));  // one place free is not enough
  EXPECT_EQ(a.capacity, 128);
  EXPECT_EQ(a.size1, 64);
  for (int n = 1; n < 64; ++n) EXPECT_TRUE(StrEquals(a(n), std::to_string(n).c_str())) << n;

  struct Case {
    int32_t count, capacity;
  } cases[] = {{1, 64}, {63, 64}, {64, 128}, {130, 192}};
  for (const Case& c : cases) {
    DynArray<uint8_t> bytes;
    ArrayDim(bytes, c.count);
    EXPECT_EQ(bytes.capacity, c.capacity) << c.count;
    // Every place up to the capacity must read as zero, not only the places in use.
    for (int32_t n = 0; n < bytes.capacity; ++n) ASSERT_EQ(bytes.data[n], 0);
  }
}

TEST(ArrayOps, PushOfAnElementOfTheSameArraySurvivesTheMove) {
  DynArray<DynString> a;
  // 63 texts leave one place free, so the next push must grow the storage. The first text owns a
  // buffer, so pushing a(0) only works if its value is taken before the old storage goes.
  for (int n = 0; n < 63; ++n) ArrayPush(a, Text(n == 0 ? "the very first text, long enough to own a buffer" : "x"));
  ASSERT_EQ(a.capacity, 64);
  ArrayPush(a, a(0));  // re-dimensions: the old storage is gone before the copy
  EXPECT_EQ(a.capacity, 128);
  EXPECT_TRUE(StrEquals(a(63), "the very first text, long enough to own a buffer"));

  DynArray<Dust> d;
  // Dimensioning to 63 also leaves one place free, so pushing d(5) grows the record storage in the
  // same way.
  ArrayDim(d, 63);
  d(5).x = 42;
  ArrayPush(d, d(5));
  EXPECT_EQ(d(63).x, 42);
}

TEST(ArrayOps, DimensioningKeepsStorageAndResetsElementsInUse) {
  DynArray<DynString> a;
  ArrayDim(a, 10);
  for (int n = 0; n < 10; ++n) StrAssignCStr(a(n), "some text of twenty");
  char* buffer0 = a(0).data;
  DynString* storage = a.data;
  // Shrinking to 5 keeps the 64-place storage; elements 0 to 4 are reset, and each keeps its
  // buffer.
  ArrayDim(a, 5);
  EXPECT_EQ(a.data, storage);
  EXPECT_EQ(a.capacity, 64);
  EXPECT_EQ(a(0).length, 0u);
  EXPECT_EQ(a(0).data, buffer0);  // reset keeps the buffer
  EXPECT_TRUE(StrEquals(a.data[7], "some text of twenty"));  // out of reach, kept

  DynArray<Dust> d;
  ArrayDim(d, 3);
  EXPECT_EQ(d(2).alpha, -1);
  d(1).alpha = 0.5;
  d(1).x = 3;
  // Re-dimensioning restores Dust's own defaults for the elements in use: alpha goes back to -1
  // and x to 0.
  ArrayDim(d, 2);
  EXPECT_EQ(d(1).alpha, -1);
  EXPECT_EQ(d(1).x, 0);

  DynArray<Walker> t;
  ArrayDim(t, 1);
  EXPECT_EQ(t(0).startCounter, 0);
  DynArray<Circle> c;
  ArrayDim(c, 1);
  EXPECT_EQ(c(0).scale, 0);
}

TEST(ArrayOps, CopyingAnObjectCopiesFieldsOnly) {
  Spike a;
  a.x = 1;
  a.frame = 5;
  Spike b;
  ArrayCopyElement(b, a);
  EXPECT_EQ(b.x, 1);
  EXPECT_EQ(b.frame, 5);
  b.UserTypeStub();  // the table pointer is still the type's own

  DynArray<Acid> acids;
  Acid acid;
  acid.spareB = 7;
  ArrayPush(acids, acid);
  EXPECT_EQ(acids(0).spareB, 7);
}

TEST(ArrayOps, RedimKeepsTheFirstTwoDimensions) {
  DynArray<DynString> a;
  ArrayDim(a, 3, 2, 2);
  // These two places differ only in the third index, and a redim does not keep that index even
  // when every size stays the same.
  a(1, 1, 0) = Text("kept");
  a(1, 1, 1) = Text("lost");
  ArrayRedim(a, 3, 2, 2);
  EXPECT_TRUE(StrEquals(a(1, 1, 0), "kept"));
  EXPECT_EQ(a(1, 1, 1).length, 0u);

  DynArray<Counter> c;
  ArrayDim(c, 4, 2);
  c(3, 1).timer = 9;
  c(1, 1).timer = 8;
  // Sizes 4x2 become 2x3. (1,1) lies inside both and keeps 8, (3,1) falls outside the new first
  // size, and the new (1,2) starts at the default 0.
  ArrayRedim(c, 2, 3);
  EXPECT_EQ(c(1, 1).timer, 8);
  EXPECT_EQ(c(1, 2).timer, 0);

  DynString* storage = a.data;
  // A redim to 0 empties the array but keeps its storage.
  ArrayRedim(a, 0);
  EXPECT_EQ(a.data, storage);
  EXPECT_EQ(a.size1, 0);
  EXPECT_EQ(a.count, 0);
  ArrayPush(a, Text("again"));  // reuses the storage still held
  EXPECT_EQ(a.data, storage);
  EXPECT_TRUE(StrEquals(a(0), "again"));
}

// Re-dimensioning hands the kept texts over, buffers and all, instead of
// copying them; every other place of the new storage is a new text that owns
// nothing, also where the old storage kept texts out of reach.
TEST(ArrayOps, RedimHandsTextsOverAndRenewsEveryOtherPlace) {
  DynArray<DynString> a;
  ArrayDim(a, 70);
  for (int n = 0; n < 70; ++n) StrAssignCStr(a(n), "a text of more than sixteen bytes");
  ArrayDim(a, 5);  // texts 5 to 69 stay, out of reach
  for (int n = 0; n < 5; ++n) StrAssignCStr(a(n), std::to_string(n).c_str());
  char* buffer3 = a(3).data;
  // Growing to 200 takes 256 places. Texts 0 to 4 keep their buffers, while places 5 on come back
  // as new texts with no capacity, even though they held text before.
  ArrayRedim(a, 200);
  EXPECT_EQ(a.capacity, 256);
  EXPECT_EQ(a.size1, 200);
  EXPECT_EQ(a(3).data, buffer3);
  for (int n = 0; n < 5; ++n) EXPECT_TRUE(StrEquals(a(n), std::to_string(n).c_str())) << n;
  for (int n = 5; n < a.capacity; ++n) {
    ASSERT_EQ(a.data[n].capacity, 0u) << n;
    ASSERT_EQ(a.data[n].length, 0u) << n;
  }
  StrAssignCStr(a(150), "dropped by the shrink");
  // Shrinking to 4 brings the capacity back to 64; the text at 150 and everything from 4 up are
  // dropped, while text 3 still has its buffer.
  ArrayRedim(a, 4);
  EXPECT_EQ(a.capacity, 64);
  EXPECT_EQ(a(3).data, buffer3);
  for (int n = 4; n < a.capacity; ++n) ASSERT_EQ(a.data[n].capacity, 0u) << n;

  DynArray<DynString> grid;
  ArrayDim(grid, 2, 2);
  StrAssignCStr(grid(1, 1), "moves with its buffer");
  char* buffer = grid(1, 1).data;
  // A redim that grows the first size still hands (1,1) over with its buffer.
  ArrayRedim(grid, 3, 2);
  EXPECT_EQ(grid(1, 1).data, buffer);
  EXPECT_TRUE(StrEquals(grid(1, 1), "moves with its buffer"));
}

TEST(ArrayOps, DeleteMovesLaterElementsDown) {
  DynArray<Dust> d;
  for (int n = 0; n < 4; ++n) {
    Dust dust;
    dust.x = n;
    ArrayPush(d, dust);
  }
  // A negative index counts from the end: -1 removes the last of the four, the one with x = 3.
  ArrayDelete(d, -1);
  EXPECT_EQ(d.size1, 3);
  ArrayDelete(d, 0);
  EXPECT_EQ(d.size1, 2);
  EXPECT_EQ(d.count, 2);
  EXPECT_EQ(d(0).x, 1);
  EXPECT_EQ(d(1).x, 2);

  DynArray<Walker> one;
  ArrayDim(one, 1);
  ArrayDelete(one, 0);
  EXPECT_EQ(one.size1, 0);
  EXPECT_EQ(one.count, 0);

  DynArray<Dust> grid;
  ArrayDim(grid, 3, 2);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) grid(i, j).x = 10 * i + j;
  // Deleting row 1 of a 3x2 grid moves row 2 into it in both columns. stride1 stays 3, and the
  // expected count of 5 fits (size2 - 1) * stride1 + size1 = 3 + 2.
  ArrayDelete(grid, 1);
  EXPECT_EQ(grid(1, 0).x, 20);
  EXPECT_EQ(grid(1, 1).x, 21);
  EXPECT_EQ(grid.size1, 2);
  EXPECT_EQ(grid.size2, 2);
  EXPECT_EQ(grid.stride1, 3);
  EXPECT_EQ(grid.count, 5);
  EXPECT_EQ(grid(0, 1).x, 1);

  // Every plane of each row moves, not only the first.
  DynArray<Circle> cube;
  ArrayDim(cube, 3, 2, 2);
  cube(2, 1, 1).x = 5;
  cube(2, 0, 1).x = 6;
  // Deleting row 0 of a 3x2x2 array shifts rows 1 and 2 down in every (j, k) plane, so the two
  // values set on row 2 land on row 1.
  ArrayDelete(cube, 0);
  EXPECT_EQ(cube(1, 1, 1).x, 5);
  EXPECT_EQ(cube(1, 0, 1).x, 6);
}

TEST(ArrayOps, FatalCasesEndTheProgram) {
  // Each case gives a name, a body that must end the program, and the two exact texts expected
  // from it; a push on two dimensions prints nothing before its error line.
  const FatalCase cases[] = {
      {"push on two dimensions",
       [] {
         DynArray<DynString> a;
         ArrayDim(a, 2, 2);
         ArrayPush(a, Text("x"));
       },
       "", "error: 8\n"},
      {"delete at the size",
       [] {
         DynArray<Dust> a;
         ArrayDim(a, 5);
         // Index 5 on a size of 5 is one past the end, and the report shows 5.
         ArrayDelete(a, 5);
       },
       "bounds: [   5]\naccess: [   5]\n", "error: 9\n"},
      {"delete before the start",
       [] {
         DynArray<Dust> a;
         ArrayDim(a, 5);
         // -6 on a size of 5 becomes -1 once the size is added, which is still out of range, and
         // the report shows that -1.
         ArrayDelete(a, -6);
       },
       "bounds: [   5]\naccess: [  -1]\n", "error: 9\n"},
      {"records report two dimensions",
       [] {
         DynArray<Walker> a;
         ArrayDim(a, 2, 3, 4);
         // The third index, 4, is out of range, but a record array reports only its first two
         // sizes and indices.
         a(0, 0, 4);
       },
       "bounds: [   2][   3]\naccess: [   0][   0]\n", "error: 9\n"},
      {"text arrays report up to four",
       [] {
         DynArray<DynString> a;
         ArrayDim(a, 2, 3, 4, 5);
         a(0, 0, 0, 5);
       },
       "bounds: [   2][   3][   4][   5]\naccess: [   0][   0][   0][   5]\n", "error: 9\n"},
      {"empty text array",
       [] {
         DynArray<uint8_t> a;
         ArrayDim(a, 0);
         // An array dimensioned to 0 has no place 0.
         a(0);
       },
       "bounds: [   0]\naccess: [   0]\n", "error: 9\n"},
  };
  ExpectFatalCases(cases);
}

}  // namespace
