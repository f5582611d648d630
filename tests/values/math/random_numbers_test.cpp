/*
 * Checks the seeded generator. RandomSeed sets shared state that RandomBelow draws from, and
 * RandomBelow(n) returns 0 to n inclusive, or 0 without a draw when n is below 1.
 */
#include "values/math/random_numbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> Draw(int count, int32_t n) {
  std::vector<uint32_t> drawn;
  for (int k = 0; k < count; ++k) drawn.push_back(RandomBelow(n));
  return drawn;
}

TEST(RandomNumbers, KnownSequenceForSeed12345) {
  RandomSeed(12345);
  // The exact sequence pins the algorithm; with n = 6 it includes 6 itself.
  EXPECT_EQ(Draw(10, 6), (std::vector<uint32_t>{6, 2, 2, 3, 4, 1, 3, 2, 1, 4}));
}

TEST(RandomNumbers, SameSeedSameSequence) {
  uint32_t first = RandomSeed(777);
  std::vector<uint32_t> a = Draw(20, 1000000);
  // RandomSeed returns a value that depends only on its seed.
  EXPECT_EQ(RandomSeed(777), first);
  EXPECT_EQ(Draw(20, 1000000), a);
  RandomSeed(778);
  EXPECT_NE(Draw(20, 1000000), a);
}

TEST(RandomNumbers, BelowOneRunsNoRound) {
  RandomSeed(12345);
  EXPECT_EQ(RandomBelow(0), 0u);
  EXPECT_EQ(RandomBelow(-5), 0u);
  // Getting the same sequence as right after seeding shows that the two calls with n below 1
  // advanced nothing.
  EXPECT_EQ(Draw(10, 6), (std::vector<uint32_t>{6, 2, 2, 3, 4, 1, 3, 2, 1, 4}));  // state untouched
}

TEST(RandomNumbers, RangeIsInclusiveUpToN) {
  RandomSeed(1);
  bool seen[2] = {};
  for (uint32_t v : Draw(200, 1)) {
    ASSERT_LE(v, 1u);
    seen[v] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  // The widest n must stay within range.
  for (uint32_t v : Draw(200, INT32_MAX)) EXPECT_LE(v, uint32_t{INT32_MAX});
}

}  // namespace
