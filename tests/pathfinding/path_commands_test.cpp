/*
 * Tests the map-level path commands: PathFind writes one row per path cell into an integer result,
 * with x in column 0 and y in column 1, and returns the number of cells. PathFindFloatResult does
 * the same into doubles, and PathFindIntMap reads an integer map. Table cases trace paths on small
 * maps, refused searches must return 0, and the heuristic weight is checked at its ends and beyond
 * them. Random integer maps must give the same paths as their double copies.
 */
#include "pathfinding/path_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "values/arrays/dyn_array.h"

namespace {

using Cells = std::vector<std::pair<int32_t, int32_t>>;

// A map [x][y] of the values given row by row.
void FillMap(DynArray<double>& map, int32_t w, int32_t h, const std::vector<double>& rows) {
  ArrayDimNum(map, w, h);
  // rows holds row y at offsets y*w to y*w+w-1, so on a map 3 wide the cell (2, 1) comes from
  // index 5.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) map(x, y) = rows[size_t(y * w + x)];
}

// Reads the result back as (x, y) pairs, one per row up to size1; the cast lets one reader serve
// both integer and double results.
template <typename T>
Cells ResultCells(DynArray<T>& result) {
  Cells cells;
  for (int32_t i = 0; i < result.size1; ++i) cells.emplace_back(int32_t(result(i, 0)), int32_t(result(i, 1)));
  return cells;
}

TEST(PathCommands, PathsFromStartToGoal) {
  struct Case {
    const char* name;
    int32_t w, h;
    std::vector<double> rows;
    int32_t sx, sy, ex, ey;
    Cells path;
  };
  const Case cases[] = {
      {"three ones in a row", 3, 1, {1, 1, 1}, 0, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {"backwards along the row", 3, 1, {1, 1, 1}, 2, 0, 0, 0, {{2, 0}, {1, 0}, {0, 0}}},
      {"around a wall, never diagonally", 3, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}, 0, 0, 2, 2,
       {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
      {"walls cut the map", 3, 3, {1, 0, 1, 1, 0, 1, 1, 0, 1}, 0, 0, 2, 2, {}},
  };
  for (const Case& c : cases) {
    DynArray<double> map;
    FillMap(map, c.w, c.h, c.rows);
    DynArray<int32_t> result;
    // The result starts larger than any path here; a search that runs, whether or not it finds a
    // path, is expected to redimension it, unlike the refusals in the next test.
    ArrayDimInt(result, 9, 9);
    const int32_t n = PathFind(map, result, 0.5, c.sx, c.sy, c.ex, c.ey);
    EXPECT_EQ(n, int32_t(c.path.size())) << c.name;
    EXPECT_EQ(ResultCells(result), c.path) << c.name;
    EXPECT_EQ(result.size2, c.path.empty() ? 0 : 2) << c.name;  // no path: [0][0]

    DynArray<double> numbers;
    EXPECT_EQ(PathFindFloatResult(map, numbers, 0.5, c.sx, c.sy, c.ex, c.ey), n) << c.name;
    EXPECT_EQ(ResultCells(numbers), c.path) << c.name;
    EXPECT_EQ(numbers.size2, 2) << c.name;  // no path: [0][2]
  }
}

TEST(PathCommands, RefusedSearchesLeaveTheResultAsItWas) {
  struct Case {
    const char* name;
    int32_t w, h;  // h 0: a map of one dimension
    double value;
    int32_t sx, sy, ex, ey;
  };
  const Case cases[] = {
      {"start equal to goal", 4, 4, 1.0, 2, 2, 2, 2},
      {"start outside", 4, 4, 1.0, -1, 0, 3, 3},
      {"goal outside", 4, 4, 1.0, 0, 0, 0, 4},
      {"no positive cell", 4, 4, -1.0, 0, 0, 3, 3},
      {"a map of one dimension", 4, 0, 1.0, 0, 0, 3, 0},
  };
  for (const Case& c : cases) {
    DynArray<double> map;
    ArrayDimNum(map, c.w, c.h);
    for (int32_t i = 0; i < map.count; ++i) map.data[i] = c.value;
    DynArray<int32_t> result;
    ArrayDimInt(result, 4, 2);
    // A marked element shows that a refused PathFind neither redimensions the integer result nor
    // writes into it.
    result(3, 1) = 77;
    EXPECT_EQ(PathFind(map, result, 0.5, c.sx, c.sy, c.ex, c.ey), 0) << c.name;
    EXPECT_EQ(result.size1, 4) << c.name;
    EXPECT_EQ(result(3, 1), 77) << c.name;

    DynArray<int32_t> ints;
    ArrayDimInt(ints, c.w, c.h);
    // int32_t(-1.0) is -1, so in the no-positive-cell case the integer map is all walls as well.
    for (int32_t i = 0; i < ints.count; ++i) ints.data[i] = int32_t(c.value);
    EXPECT_EQ(PathFindIntMap(ints, result, 0.5, c.sx, c.sy, c.ex, c.ey), 0) << c.name;
    EXPECT_EQ(result.size1, 4) << c.name;

    DynArray<double> numbers;
    ArrayDimNum(numbers, 5, 2);
    // Unlike the integer result, the float result is expected to be reset to zero rows of two
    // columns even when the search is refused.
    EXPECT_EQ(PathFindFloatResult(map, numbers, 0.5, c.sx, c.sy, c.ex, c.ey), 0) << c.name;
    EXPECT_EQ(numbers.size1, 0) << c.name;
    EXPECT_EQ(numbers.size2, 2) << c.name;
  }
}

TEST(PathCommands, HeuristicIsClampedToZeroToOne) {
  // Straight on through expensive cells, or the cheap way round.
  DynArray<double> map;
  // Costs are relative to the largest value, 9: each 9 costs 2 and each 1 costs 1/9 + 1. The
  // straight row costs 2+2+2+1.11 = 7.11 and the detour 6 * 1.11 = 6.67, so only a search led by
  // the heuristic goes straight.
  FillMap(map, 5, 2, {1, 9, 9, 9, 1, 1, 1, 1, 1, 1});
  auto path = [&](double heuristic) {
    DynArray<int32_t> result;
    PathFind(map, result, heuristic, 0, 0, 4, 0);
    return ResultCells(result);
  };
  const Cells straight = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  const Cells round = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 0}};
  EXPECT_EQ(path(1.0), straight);
  // 7 is held to 1 and -2 to 0; a NaN weight is expected to give the same path as weight 1.
  EXPECT_EQ(path(7.0), straight);
  EXPECT_EQ(path(std::nan("")), straight);
  EXPECT_EQ(path(0.0), round);
  EXPECT_EQ(path(-2.0), round);
}

TEST(PathCommands, IntegerMapsFindTheSamePaths) {
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    // Sides of 1 to 12 include single rows and single columns.
    const int32_t w = 1 + int32_t(rng() % 12), h = 1 + int32_t(rng() % 12);
    DynArray<int32_t> ints;
    DynArray<double> numbers;
    ArrayDimInt(ints, w, h);
    ArrayDimNum(numbers, w, h);
    // About a quarter of the cells are forced to 0 and the rest take 0, 1 or 2, so walls are
    // common. The int is stored first and then converted, so both maps hold the same values.
    for (int32_t i = 0; i < ints.count; ++i) numbers.data[i] = ints.data[i] = rng() % 4 == 0 ? 0 : int32_t(rng() % 3);
    const int32_t sx = int32_t(rng() % uint32_t(w)), sy = int32_t(rng() % uint32_t(h));
    const int32_t ex = int32_t(rng() % uint32_t(w)), ey = int32_t(rng() % uint32_t(h));
    DynArray<int32_t> a, b;
    const int32_t n = PathFind(numbers, a, 0.5, sx, sy, ex, ey);
    EXPECT_EQ(PathFindIntMap(ints, b, 0.5, sx, sy, ex, ey), n) << "round " << round;
    EXPECT_EQ(ResultCells(a), ResultCells(b)) << "round " << round;
    // The map may be its own result: it is read before the result is written.
    EXPECT_EQ(PathFindIntMap(ints, ints, 0.5, sx, sy, ex, ey), n) << "round " << round;
    // With n 0 the map in ints may be left as it was, since a refusal does not touch the result,
    // so only found paths are compared.
    if (n > 0) {
      EXPECT_EQ(ResultCells(ints), ResultCells(a)) << "round " << round;
    }
  }
}

}  // namespace
