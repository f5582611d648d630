#include "values/arrays/grow_array.h"

#include <gtest/gtest.h>

#include <utility>

#include "values/text/dyn_string.h"

namespace {

TEST(GrowArray, CapacityFollowsFirstAllocationThenSteps) {
  GrowArray<int32_t> a;
  for (int32_t i = 0; i < 513; ++i) a.Append(i);
  EXPECT_EQ(a.capacity, 640);
  for (int32_t i = 513; i < 641; ++i) a.Append(i);
  EXPECT_EQ(a.capacity, 768);
  EXPECT_EQ(a[640], 640);
  // Room is kept only while the capacity is above n: equal reallocates.
  GrowArray<int32_t> b(16, 8);
  b.Reserve(7);
  EXPECT_EQ(b.capacity, 8);
  int32_t* before = b.data;
  b.Reserve(8);
  EXPECT_EQ(b.capacity, 8);
  EXPECT_NE(b.data, before);
  b.Reserve(40);
  EXPECT_EQ(b.capacity, 48);
}

TEST(GrowArray, CopyTakesNewStorageAndTheSourceSteps) {
  GrowArray<DynString> a(32, 32);
  for (int i = 0; i < 33; ++i) a.Append(DynString("x"));
  EXPECT_EQ(a.capacity, 64);
  GrowArray<DynString> b = a;
  EXPECT_EQ(b.capacity, 512);
  EXPECT_EQ(b.count, 33);
  EXPECT_EQ(b.growStep, 32);
  EXPECT_NE(b[0].data, a[0].data);
  // Appending an element of the same array while it grows.
  GrowArray<DynString> c(1, 1);
  c.Append(DynString("self"));
  c.Append(c[0]);
  EXPECT_TRUE(StrEquals(c[1], "self"));
  c.Clear(true);
  EXPECT_EQ(c.capacity, 0);
  EXPECT_EQ(c.data, nullptr);
}

// New storage takes the elements over: a text keeps its buffer, and an
// appended temporary is moved in, so growing costs no copies of what they own.
TEST(GrowArray, GrowthMovesTheElementsOver) {
  GrowArray<DynString> a(1, 1);
  a.Append(DynString("kept"));
  const char* buffer = a[0].data;
  a.Reserve(5);
  EXPECT_EQ(a.capacity, 6);
  EXPECT_EQ(a[0].data, buffer);
  EXPECT_TRUE(StrEquals(a[0], "kept"));
  GrowArray<GrowArray<int32_t>> nested(1, 1);
  GrowArray<int32_t> inner;
  inner.Append(7);
  const int32_t* storage = inner.data;
  nested.Append(std::move(inner));
  nested.Reserve(3);
  EXPECT_EQ(nested[0].data, storage);
  EXPECT_EQ(nested[0][0], 7);
  EXPECT_EQ(inner.data, nullptr);
}

}  // namespace
