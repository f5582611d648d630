/*
 * Checks AStarPlanner on hand-traced cases and on its call order: Init, then Start, then Search,
 * after which Path, PathLength and PathCost describe the result, and Clear or a new Start prepares
 * the same grid for another search. Worked cases fix paths and exact float costs. A refused Init
 * must leave nothing to search, even after an earlier good one. A small node pool must end the
 * search without a path, repeated searches must agree, and the weight must be clamped to 0..1 with
 * NaN taken as 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "pathfinding/astar_planner.h"
#include "tests/pathfinding/reference_planner.h"
#include "tests/pathfinding/test_grids.h"

namespace {

using Cells = std::vector<std::pair<int32_t, int32_t>>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Entry costs of the maps below: the largest value costs 2, value v of the
// largest L costs v / L + 1.
constexpr float kCostOf1In4 = 1.25f;
constexpr float kCostOf1In9 = 1.0f / 9.0f + 1.0f;

// One table row: the search parameters with the path and cost expected; a cost of -1 stands with
// an empty path.
struct WorkedCase {
  const char* name;
  TestGrid grid;
  int32_t sx, sy, gx, gy;
  float weight;
  bool diagonal;
  Cells path;  // empty: no path
  float cost;
};

TEST(AStarPlanner, WorkedCases) {
  // Only entered cells are charged, never the start, and a diagonal step multiplies its cell's
  // cost by 1.4142137. The weight-0 and weight-1 rows share one map, where six steps of 1/9 + 1
  // (6.67) undercut the straight 2+2+2+(1/9+1) (7.11). In the last row 1e300 becomes infinite as a
  // float, so the largest finite value is 2; (1, 1) then costs 2 and (2, 0) costs 1.5, both
  // entered diagonally.
  const WorkedCase cases[] = {
      {"three ones in a row: each entered cell costs 2", {3, 1, {1, 1, 1}}, 0, 0, 2, 0, 0.5f, false,
       {{0, 0}, {1, 0}, {2, 0}}, 4.0f},
      {"costs relative to the largest value", {3, 1, {1, 1, 3}}, 0, 0, 2, 0, 0.5f, false,
       {{0, 0}, {1, 0}, {2, 0}}, (1.0f / 3.0f + 1.0f) + 2.0f},
      {"a line of walls separates start and goal", {3, 3, {1, 0, 1, 1, -2, 1, 1, 0, 1}}, 0, 0, 2, 2, 0.5f, true, {},
       -1.0f},
      {"no diagonal step through a diagonal gap", {2, 2, {1, 0, 0, 1}}, 0, 0, 1, 1, 0.5f, false, {}, -1.0f},
      {"diagonal steps pass between two walls", {2, 2, {1, 0, 0, 1}}, 0, 0, 1, 1, 0.5f, true, {{0, 0}, {1, 1}},
       2.0f * 1.4142137f},
      {"a goal enclosed by walls", {5, 5, {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
       0, 0, 2, 2, 0.5f, true, {}, -1.0f},
      {"weight 0 takes the cheapest route", {5, 2, {1, 9, 9, 9, 1, 1, 1, 1, 1, 1}}, 0, 0, 4, 0, 0.0f, false,
       {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 0}},
       kCostOf1In9 + kCostOf1In9 + kCostOf1In9 + kCostOf1In9 + kCostOf1In9 + kCostOf1In9},
      {"weight 1 heads straight for the goal", {5, 2, {1, 9, 9, 9, 1, 1, 1, 1, 1, 1}}, 0, 0, 4, 0, 1.0f, false,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 2.0f + 2.0f + 2.0f + kCostOf1In9},
      // (1, 1) is closed first with the parent (1, 2) and then reached more
      // cheaply from (0, 1): it is opened again and keeps the cheaper parent.
      {"a closed cell reached more cheaply takes the cheaper parent", {4, 3, {1, 4, 1, 1, 1, 1, 0, 1, 4, 4, 0, 1}},
       0, 2, 3, 2, 1.0f, false, {{0, 2}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}},
       kCostOf1In4 + kCostOf1In4 + 2.0f + kCostOf1In4 + kCostOf1In4 + kCostOf1In4 + kCostOf1In4},
      {"values not finite in single precision are walls", {3, 2, {1, kInf, 1, kNaN, 2, 1e300}}, 0, 0, 2, 0, 0.5f,
       true, {{0, 0}, {1, 1}, {2, 0}}, 2.0f * 1.4142137f + 1.5f * 1.4142137f},
  };
  for (const WorkedCase& c : cases) {
    const PlannerParams params = SearchParams(c.grid, c.sx, c.sy, c.gx, c.gy, c.weight, c.diagonal);
    AStarPlanner planner;
    ASSERT_EQ(planner.Init(params), 1) << c.name;
    planner.Start();
    EXPECT_EQ(planner.Search(), 1) << c.name;
    EXPECT_TRUE(planner.Done()) << c.name;
    // A single Search call is expected to run each of these cases to its end.
    EXPECT_EQ(planner.SearchCount(), 1u) << c.name;
    EXPECT_EQ(PathCells(planner.Path()), c.path) << c.name;
    EXPECT_EQ(planner.PathLength(), c.path.size()) << c.name;
    // The comparison is exact because the expected sums add the step costs in path order, the
    // order in which g grows.
    EXPECT_EQ(planner.PathCost(), c.cost) << c.name;
  }
  // The reopening case does reopen.
  ReferencePlanner reference;
  // Index 8 is the reopening row; reordering the table would point this at another case.
  const WorkedCase& reopening = cases[8];
  reference.Init(SearchParams(reopening.grid, 0, 2, 3, 2, 1.0f));
  reference.Start();
  reference.Search();
  // reopenedCells records each cell taken back out of the closed set, in order.
  EXPECT_EQ(reference.reopenedCells, Cells({{1, 1}}));
}

TEST(AStarPlanner, RefusedInitLeavesNothingToSearch) {
  const TestGrid ones{3, 3, std::vector<double>(9, 1.0)};
  // 0, -1 and NaN are all walls, so no cell is positive.
  const TestGrid walls{3, 1, {0.0, -1.0, kNaN}};
  struct Case {
    const char* name;
    PlannerParams params;
  };
  PlannerParams zeroWidth = SearchParams(ones, 0, 0, 1, 1, 0.5f);
  zeroWidth.width = 0;
  PlannerParams negativeHeight = SearchParams(ones, 0, 0, 1, 1, 0.5f);
  negativeHeight.height = -3;
  PlannerParams tooManyCells = SearchParams(ones, 0, 0, 1, 1, 0.5f);  // never read: refused first
  // 65536 * 65536 is 2^32, past INT32_MAX, even though each side fits on its own.
  tooManyCells.width = 65536;
  tooManyCells.height = 65536;
  PlannerParams noGrid = SearchParams(ones, 0, 0, 1, 1, 0.5f);
  noGrid.grid = nullptr;
  const Case cases[] = {
      {"width 0", zeroWidth},
      {"negative height", negativeHeight},
      {"cell count past the 32-bit range", tooManyCells},
      {"no grid", noGrid},
      {"start left of the grid", SearchParams(ones, -1, 0, 1, 1, 0.5f)},
      {"start below the grid", SearchParams(ones, 0, 3, 1, 1, 0.5f)},
      {"goal right of the grid", SearchParams(ones, 0, 0, 3, 1, 0.5f)},
      {"goal above the grid", SearchParams(ones, 0, 0, 1, -1, 0.5f)},
      {"start equal to goal", SearchParams(ones, 1, 1, 1, 1, 0.5f)},
      {"no positive cell", SearchParams(walls, 0, 0, 2, 0, 0.5f)},
  };
  for (const Case& c : cases) {
    AStarPlanner planner;
    // Even after a good Init the refusal leaves no grid to search.
    ASSERT_EQ(planner.Init(SearchParams(ones, 0, 0, 2, 2, 0.5f)), 1);
    EXPECT_EQ(planner.Init(c.params), 0) << c.name;
    // After a refusal, Start and Search must do nothing: no search is counted, there is no path,
    // and the cost is -1.
    planner.Start();
    EXPECT_EQ(planner.Search(), 0) << c.name;
    EXPECT_EQ(planner.SearchCount(), 0u) << c.name;
    EXPECT_EQ(planner.Path(), nullptr) << c.name;
    EXPECT_EQ(planner.PathCost(), -1.0f) << c.name;
  }
  AStarPlanner fresh;  // never initialised
  fresh.Start();
  EXPECT_EQ(fresh.Search(), 0);
  EXPECT_EQ(fresh.OpenCount(), 0u);
}

TEST(AStarPlanner, APoolThatRunsOutEndsTheSearchWithoutAPath) {
  const TestGrid row{6, 1, std::vector<double>(6, 1.0)};
  PlannerParams params = SearchParams(row, 0, 0, 5, 0, 0.5f);
  // Trace: the start takes node 1, (1, 0) takes node 2 and (2, 0) takes node 3. Expanding (2, 0)
  // finds (1, 0) already closed at no greater g, and no node is left for (3, 0). The search ends
  // done, without a path, with 3 nodes in use.
  params.factoryCapacity = 3;
  AStarPlanner planner;
  ASSERT_EQ(planner.Init(params), 1);
  planner.Start();
  EXPECT_EQ(planner.Search(), 1);
  EXPECT_TRUE(planner.Done());
  EXPECT_EQ(planner.Path(), nullptr);
  EXPECT_EQ(planner.NodesInUse(), 3u);
  params.factoryCapacity = 6;  // one node per cell is always enough
  ASSERT_EQ(planner.Init(params), 1);
  planner.Start();
  planner.Search();
  EXPECT_EQ(planner.PathLength(), 6u);
}

TEST(AStarPlanner, SearchesRepeatOnTheSameGrid) {
  std::mt19937 rng(3);
  TestGrid grid = RandomGrid(rng, 30, 20, 0.25, true);
  // The corners are the start and the goal; they are made positive so that this seed yields a
  // path.
  grid.values.front() = grid.values.back() = 1.0;
  const PlannerParams params = SearchParams(grid, 0, 0, 29, 19, 0.5f, true);
  AStarPlanner planner;
  ASSERT_EQ(planner.Init(params), 1);
  planner.Start();
  planner.Search();
  ASSERT_NE(planner.Path(), nullptr);
  const Cells first = PathCells(planner.Path());
  const float cost = planner.PathCost();
  planner.Clear();
  EXPECT_EQ(planner.NodesInUse(), 0u);
  EXPECT_EQ(planner.Path(), nullptr);
  for (int again = 0; again < 2; ++again) {
    // Start alone is expected to drop the previous search's nodes, so that afterwards every used
    // node is either open or closed.
    planner.Start();  // the second time without a Clear before it
    planner.Search();
    EXPECT_EQ(PathCells(planner.Path()), first);
    EXPECT_EQ(planner.PathCost(), cost);
    EXPECT_EQ(planner.NodesInUse(), planner.OpenCount() + planner.ClosedCount());
  }
  // After FreeGrid the parameters are reset, so a later Search is refused, as after a failed Init.
  planner.FreeGrid();
  planner.Start();
  EXPECT_EQ(planner.Search(), 0);
  EXPECT_EQ(planner.Params().width, 0);
}

TEST(AStarPlanner, WeightIsClampedAndCostsNormalised) {
  // The largest value is 4, so the costs are 2/4 + 1 = 1.5, 0.5/4 + 1 = 1.125 and 4/4 + 1 = 2. The
  // start cell is included, and the costs do not depend on the weight.
  const TestGrid grid{3, 1, {2, 0.5, 4}};
  struct Case {
    float asked, kept;
  };
  // Weights below 0 become 0, weights above 1 become 1, and NaN becomes 0.
  for (const Case& c : {Case{-2.0f, 0.0f}, Case{7.0f, 1.0f}, Case{0.3f, 0.3f}, Case{std::nanf(""), 0.0f}}) {
    AStarPlanner planner;
    ASSERT_EQ(planner.Init(SearchParams(grid, 0, 0, 2, 0, c.asked)), 1);
    EXPECT_EQ(planner.Params().weight, c.kept) << c.asked;
    EXPECT_EQ(planner.CellCost(0, 0), 1.5f);
    EXPECT_EQ(planner.CellCost(1, 0), 1.125f);
    EXPECT_EQ(planner.CellCost(2, 0), 2.0f);
  }
}

}  // namespace
