// Grids for the planner tests: random maps with walls, the parameters of a
// search over them, and what a found path looks like.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pathfinding/node.h"
#include "pathfinding/planner.h"

struct TestGrid {
  int32_t width = 0, height = 0;
  std::vector<double> values;  // row by row
};

// A random map of the given size: a share of walls (0, negative, NaN or
// infinite values) and positive costs, drawn from {1, 2, 3} when fewCosts is
// set (many equal priorities) and from a continuous range otherwise.
TestGrid RandomGrid(std::mt19937& rng, int32_t width, int32_t height, double wallShare, bool fewCosts);

// Parameters for a search on the grid from start to goal, with the given
// weight and moves, full-sized containers and 8 hash bits.
PlannerParams SearchParams(const TestGrid& grid, int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                           float weight, bool diagonalMoves = false);

// The path's cells from the start to the goal.
std::vector<std::pair<int32_t, int32_t>> PathCells(const Node* goal);

// The cheapest cost from start to goal over the reference cost grid (plain
// Dijkstra, single precision like the planner); -1 when the goal is not
// reachable.
float CheapestCost(const TestGrid& grid, const PlannerParams& params);

// A path that starts and ends where asked, steps only to neighbouring
// passable cells (diagonally only when allowed) and whose cost is at least the
// sum of its steps: empty text when so, else what is wrong.
std::string PathFault(const TestGrid& grid, const PlannerParams& params, const Node* goal);
