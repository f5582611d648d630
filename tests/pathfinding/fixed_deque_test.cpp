#include "pathfinding/fixed_deque.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace {

std::vector<int> Contents(FixedDeque<int>& d) {
  std::vector<int> out;
  for (uint32_t i = 0; i < d.Size(); ++i) out.push_back(*d.At(i));
  return out;
}

TEST(FixedDeque, WrappedEndsAndMiddleErasure) {
  FixedDeque<int> d(4);
  EXPECT_EQ(d.PushBack(1), 1);   // A
  EXPECT_EQ(d.PushFront(2), 1);  // B: head wraps to 3, tail is 1
  EXPECT_EQ(Contents(d), (std::vector<int>{2, 1}));
  EXPECT_EQ(d.EraseAt(0), 1);
  EXPECT_EQ(Contents(d), (std::vector<int>{1}));

  FixedDeque<int> e(4);
  e.PushBack(2);
  e.PushBack(1);
  e.PushBack(3);  // B, A, C
  EXPECT_EQ(e.EraseAt(1), 1);
  EXPECT_EQ(Contents(e), (std::vector<int>{2, 3}));
  EXPECT_EQ(*e.Back(), 3);
}

TEST(FixedDeque, FilledByAMiddleInsertion) {
  FixedDeque<int> d(3);
  d.PushFront(3);  // wraps: head 2
  d.PushFront(1);
  EXPECT_EQ(d.InsertAt(1, 2), 1);
  EXPECT_EQ(d.Size(), 3u);
  EXPECT_EQ(Contents(d), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(d.PushBack(4), 0);
  EXPECT_EQ(d.PushFront(4), 0);
  EXPECT_EQ(d.InsertAt(1, 4), 0);
  EXPECT_EQ(d.InsertAt(0, 4), 0);
  EXPECT_EQ(d.InsertAt(3, 4), 0);
  EXPECT_EQ(Contents(d), (std::vector<int>{1, 2, 3}));
  // Emptied from both ends it is empty again, not full.
  EXPECT_EQ(d.PopBack(), 1);
  EXPECT_EQ(d.PopFront(), 1);
  EXPECT_EQ(d.EraseAt(0), 1);
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_EQ(d.Size(), 0u);
  EXPECT_EQ(d.PopBack(), 0);
  EXPECT_EQ(d.EraseAt(0), 0);
}

TEST(FixedDeque, PositionsPastTheEndAreRefusedBeforeTheEndShortcuts) {
  FixedDeque<int> d(4);
  d.PushBack(1);
  d.PushBack(2);
  // Position 4 wraps onto head and position 5 onto the last element: without
  // the range test these would push in front and pop the back.
  EXPECT_EQ(d.InsertAt(4, 9), 0);
  EXPECT_EQ(d.InsertAt(3, 9), 0);
  EXPECT_EQ(d.EraseAt(5), 0);
  EXPECT_EQ(d.EraseAt(2), 0);
  EXPECT_EQ(Contents(d), (std::vector<int>{1, 2}));
}

TEST(FixedDeque, CapacityZeroRefusesEverything) {
  FixedDeque<int> d(0);
  EXPECT_EQ(d.PushBack(1), 0);
  EXPECT_EQ(d.PushFront(1), 0);
  EXPECT_EQ(d.InsertAt(0, 1), 0);
  EXPECT_EQ(d.EraseAt(0), 0);
  EXPECT_EQ(d.PopBack(), 0);
  EXPECT_EQ(d.PopFront(), 0);
  EXPECT_EQ(d.Back(), nullptr);
  EXPECT_EQ(d.At(0), nullptr);
  EXPECT_EQ(d.Size(), 0u);
  EXPECT_TRUE(d.IsEmpty());
  // Resized, it works; resized to 0 again, it refuses again.
  EXPECT_EQ(d.Resize(2), 1);
  EXPECT_EQ(d.PushBack(1), 1);
  EXPECT_EQ(d.Resize(0), 1);
  EXPECT_EQ(d.PushBack(1), 0);
}

// Random operations against a model: every insertion, erasure, push and pop,
// wrapped or not, keeps the contents in order and refuses exactly when full,
// empty or out of range.
TEST(FixedDeque, MatchesAModelUnderRandomOperations) {
  std::mt19937 rng(8);
  for (uint32_t capacity = 1; capacity <= 6; ++capacity) {
    FixedDeque<int> d(capacity);
    std::deque<int> model;
    for (int step = 0; step < 3000; ++step) {
      const int value = step;
      const uint32_t size = uint32_t(model.size());
      const uint32_t i = rng() % (capacity + 2);
      switch (rng() % 6) {
        case 0:
          ASSERT_EQ(d.PushBack(value), size < capacity ? 1 : 0);
          if (size < capacity) model.push_back(value);
          break;
        case 1:
          ASSERT_EQ(d.PushFront(value), size < capacity ? 1 : 0);
          if (size < capacity) model.push_front(value);
          break;
        case 2:
          ASSERT_EQ(d.PopBack(), size > 0 ? 1 : 0);
          if (size > 0) model.pop_back();
          break;
        case 3:
          ASSERT_EQ(d.PopFront(), size > 0 ? 1 : 0);
          if (size > 0) model.pop_front();
          break;
        case 4:
          ASSERT_EQ(d.InsertAt(i, value), i <= size && size < capacity ? 1 : 0) << "insert at " << i;
          if (i <= size && size < capacity) model.insert(model.begin() + i, value);
          break;
        default:
          ASSERT_EQ(d.EraseAt(i), i < size ? 1 : 0) << "erase at " << i;
          if (i < size) model.erase(model.begin() + i);
          break;
      }
      ASSERT_EQ(Contents(d), std::vector<int>(model.begin(), model.end()));
      ASSERT_EQ(d.IsEmpty(), model.empty());
      if (!model.empty()) {
        ASSERT_EQ(*d.Back(), model.back());
      }
    }
  }
}

}  // namespace
