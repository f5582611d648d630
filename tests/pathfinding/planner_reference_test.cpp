// The planner against its literal form and against a plain Dijkstra on many
// small random grids.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "pathfinding/astar_planner.h"
#include "tests/pathfinding/reference_planner.h"
#include "tests/pathfinding/test_grids.h"

namespace {

// One random grid together with the parameters of one search on it. params.grid points into
// grid.values, so a copy of the struct would point at the old vector's storage; it has to be moved
// instead.
struct RandomSearch {
  TestGrid grid;
  PlannerParams params;
};

// Any search the planner may be asked for, small containers and odd weights
// included; start and goal are now and then outside or equal.
RandomSearch MakeRandomSearch(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // One grid in eight may be up to 24 cells a side; the rest are up to 12.
  const int32_t side = rng() % 8 == 0 ? 24 : 12;
  const int32_t w = 1 + int32_t(rng() % uint32_t(side)), h = 1 + int32_t(rng() % uint32_t(side));
  RandomSearch s{RandomGrid(rng, w, h, unit(rng) * 0.45, rng() % 2 == 0), {}};
  // One coordinate in 40 is int(rng() % 3) * size - 1, that is -1, size - 1 or 2*size - 1. For
  // size 12 this gives -1, 11 or 23, and two of those lie outside the grid.
  auto coordinate = [&](int32_t size) { return rng() % 40 == 0 ? int32_t(rng() % 3) * size - 1 : int32_t(rng() % uint32_t(size)); };
  // -1 and 3 lie outside 0..1 and exercise the clamp; one weight in four is drawn uniformly from
  // [0, 1) instead of from this list.
  static const float kWeights[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, -1.0f, 3.0f};
  const float weight = rng() % 4 == 0 ? float(unit(rng)) : kWeights[rng() % std::size(kWeights)];
  s.params = SearchParams(s.grid, coordinate(w), coordinate(h), coordinate(w), coordinate(h), weight, rng() % 2 == 0);
  s.params.diagonalCostSqrt2 = uint8_t(rng() % 2);
  const uint32_t cells = uint32_t(w * h);
  // A capacity left at 0 means one node or slot per cell. Small capacities make the pool run out
  // or the open list refuse nodes.
  if (rng() % 5 == 0) s.params.factoryCapacity = 1 + rng() % cells;
  if (rng() % 5 == 0) s.params.openCapacity = 1 + rng() % cells;
  // Values 0 to 12 replace the 8 that SearchParams sets.
  s.params.hashBits = rng() % 13;
  return s;
}

void ExpectSameSearch(const AStarPlanner& planner, const ReferencePlanner& reference, int round) {
  ASSERT_EQ(planner.Path() != nullptr, reference.path != nullptr) << "round " << round;
  EXPECT_EQ(PathCells(planner.Path()), PathCells(reference.path)) << "round " << round;
  // g is compared bit for bit along the whole parent chain, so even a different order of float
  // additions would show.
  for (const Node *a = planner.Path(), *b = reference.path; a && b; a = a->parent, b = b->parent)
    ASSERT_EQ(std::bit_cast<uint32_t>(a->g), std::bit_cast<uint32_t>(b->g)) << "round " << round;
  EXPECT_EQ(planner.SearchCount(), reference.searchCount) << "round " << round;
  EXPECT_EQ(planner.OpenCount(), reference.OpenCount()) << "round " << round;
  EXPECT_EQ(planner.ClosedCount(), reference.ClosedCount()) << "round " << round;
  EXPECT_EQ(planner.NodesInUse(), reference.NodesInUse()) << "round " << round;
}

TEST(PlannerReference, SamePathsAsTheLiteralFormOnRandomGrids) {
  std::mt19937 rng(2024);
  ReferencePlanner::Events seen;
  int searches = 0;
  for (int round = 0; round < 5000; ++round) {
    const RandomSearch s = MakeRandomSearch(rng);
    AStarPlanner planner;
    ReferencePlanner reference;
    const int32_t ready = planner.Init(s.params);
    // Both planners must accept or refuse the same parameters; a refused search has nothing to
    // compare.
    ASSERT_EQ(ready, reference.Init(s.params)) << "round " << round;
    if (!ready) continue;
    // Twice on one grid: nodes lost to a full open list stay counted as used.
    for (int again = 0; again < 2; ++again) {
      planner.Start();
      reference.Start();
      planner.Search();
      reference.Search();
      ExpectSameSearch(planner, reference, round);
      // Both planners must release the same nodes, so that the second search on this grid starts
      // from equal counts.
      planner.Clear();
      reference.Clear();
      ASSERT_EQ(planner.NodesInUse(), reference.NodesInUse()) << "round " << round;
      ++searches;
    }
    // The events are summed over all rounds for the coverage checks below.
    seen.reopened += reference.events.reopened;
    seen.improved += reference.events.improved;
    seen.equalPriority += reference.events.equalPriority;
    seen.refused += reference.events.refused;
    seen.poolRanOut += reference.events.poolRanOut;
  }
  // The grids must have reached every rule of the order.
  EXPECT_GT(searches, 5000);
  EXPECT_GT(seen.reopened, 100);
  EXPECT_GT(seen.improved, 100);
  EXPECT_GT(seen.equalPriority, 1000);
  EXPECT_GT(seen.refused, 100);
  EXPECT_GT(seen.poolRanOut, 10);
}

TEST(PlannerReference, CheapestPathAtWeightsUpToOneHalf) {
  std::mt19937 rng(77);
  struct Setting {
    float weight;
    bool diagonal;
  };
  // Distance never overestimates a four-neighbour route (every step costs at
  // least 1); with diagonal steps it can, so those are checked at weight 0.
  const Setting settings[] = {{0.0f, false}, {0.25f, false}, {0.5f, false}, {0.0f, true}};
  int compared = 0;
  for (int round = 0; round < 1500; ++round) {
    const TestGrid grid = RandomGrid(rng, 2 + int32_t(rng() % 15), 2 + int32_t(rng() % 15), 0.3, rng() % 2 == 0);
    const int32_t sx = int32_t(rng() % uint32_t(grid.width)), sy = int32_t(rng() % uint32_t(grid.height));
    const int32_t gx = int32_t(rng() % uint32_t(grid.width)), gy = int32_t(rng() % uint32_t(grid.height));
    for (const Setting& setting : settings) {
      // f = (h - g) * w + g = w*h + (1 - w)*g. For w up to 0.5 this orders nodes as g + h*w/(1 -
      // w), and h is never scaled above 1.
      const PlannerParams params = SearchParams(grid, sx, sy, gx, gy, setting.weight, setting.diagonal);
      AStarPlanner planner;
      // break leaves this grid's remaining settings untried; their Init would see the same grid,
      // start and goal.
      if (!planner.Init(params)) break;
      planner.Start();
      planner.Search();
      const float cheapest = CheapestCost(grid, params);
      // At weight 0, f equals g and the search orders like Dijkstra's, so it must match
      // CheapestCost exactly; when there is no path, both give -1.
      if (setting.weight == 0.0f) {
        EXPECT_EQ(planner.PathCost(), cheapest) << "round " << round;
      } else {  // f is rounded, so equal routes may differ in the last place
        EXPECT_NEAR(planner.PathCost(), cheapest, 1e-5f * std::fabs(cheapest)) << "round " << round;
      }
      if (planner.Path()) {
        EXPECT_EQ(PathFault(grid, params, planner.Path()), "") << "round " << round;
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 4000);
}

TEST(PlannerReference, WeightOneFindsAValidPath) {
  std::mt19937 rng(5);
  int found = 0;
  for (int round = 0; round < 1000; ++round) {
    const TestGrid grid = RandomGrid(rng, 2 + int32_t(rng() % 15), 2 + int32_t(rng() % 15), 0.3, rng() % 2 == 0);
    // The two corners differ because both sides are at least 2, so Init refuses only a grid that
    // has no positive cell.
    const PlannerParams params = SearchParams(grid, 0, 0, grid.width - 1, grid.height - 1, 1.0f, rng() % 2 == 0);
    AStarPlanner planner;
    if (!planner.Init(params)) continue;
    planner.Start();
    planner.Search();
    // Weight 1 orders by distance alone and need not find the cheapest path, but it must find one
    // exactly when Dijkstra reaches the goal.
    EXPECT_EQ(planner.Path() != nullptr, CheapestCost(grid, params) >= 0) << "round " << round;
    if (planner.Path()) {
      EXPECT_EQ(PathFault(grid, params, planner.Path()), "") << "round " << round;
      ++found;
    }
  }
  EXPECT_GT(found, 300);
}

}  // namespace
