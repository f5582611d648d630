/*
 * Builds random grids and search parameters, reads the cells of a found path, and checks results
 * independently of the planner: a Dijkstra search gives the cheapest cost, and a walk along a path
 * validates it. Both checks take their costs from ReferenceCosts and charge the planner's rule:
 * the entered cell's cost, times 1.4142137 for a diagonal step when diagonalCostSqrt2 is set.
 */
#include "tests/pathfinding/test_grids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>
#include <string>

#include "tests/pathfinding/reference_planner.h"

namespace {

// The same factor as in ReferencePlanner::Search, so CheapestCost can be compared with planner
// costs exactly.
constexpr float kDiagonalFactor = 1.4142137f;

}  // namespace

TestGrid RandomGrid(std::mt19937& rng, int32_t width, int32_t height, double wallShare, bool fewCosts) {
  static const double kWalls[] = {0.0, -1.0, -7.5, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(), 1e300};
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  TestGrid grid{width, height, {}};
  grid.values.resize(size_t(width) * size_t(height));
  for (double& v : grid.values) {
    // Four walls in five are 0; the rest come from kWalls, whose negative, NaN, infinite and
    // float-overflowing values must all read as walls. fewCosts gives only 1, 2 or 3, which makes
    // equal f values common; otherwise values run from 0.05 to 9.05.
    if (unit(rng) < wallShare)
      v = unit(rng) < 0.8 ? 0.0 : kWalls[rng() % std::size(kWalls)];
    else
      v = fewCosts ? double(1 + rng() % 3) : 0.05 + unit(rng) * 9.0;
  }
  return grid;
}

PlannerParams SearchParams(const TestGrid& grid, int32_t startX, int32_t startY, int32_t goalX, int32_t goalY,
                           float weight, bool diagonalMoves) {
  // diagonalCostSqrt2 is always 1 and hashBits is 8. grid points into grid.values, so the TestGrid
  // must outlive the parameters and keep its size.
  return PlannerParams{.startX = startX,
                       .startY = startY,
                       .goalX = goalX,
                       .goalY = goalY,
                       .diagonalCostSqrt2 = 1,
                       .diagonalMoves = uint8_t(diagonalMoves ? 1 : 0),
                       .hashBits = 8,
                       .weight = weight,
                       .width = grid.width,
                       .height = grid.height,
                       .grid = grid.values.data()};
}

std::vector<std::pair<int32_t, int32_t>> PathCells(const Node* goal) {
  std::vector<std::pair<int32_t, int32_t>> cells;
  // A null goal gives no cells.
  for (const Node* n = goal; n; n = n->parent) cells.emplace_back(n->x, n->y);
  std::reverse(cells.begin(), cells.end());
  return cells;
}

float CheapestCost(const TestGrid& grid, const PlannerParams& params) {
  const std::vector<float> costs = ReferenceCosts(grid.values.data(), grid.width, grid.height);
  const int32_t w = grid.width, h = grid.height;
  const float factor = params.diagonalCostSqrt2 ? kDiagonalFactor : 1.0f;
  std::vector<float> dist(costs.size(), std::numeric_limits<float>::infinity());
  using Item = std::pair<float, int32_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  // Cells are numbered row by row, as y * w + x.
  const int32_t start = params.startY * w + params.startX, goal = params.goalY * w + params.goalX;
  dist[size_t(start)] = 0.0f;
  queue.emplace(0.0f, start);
  while (!queue.empty()) {
    const auto [d, cell] = queue.top();
    queue.pop();
    // An entry whose cell has since been given a lower distance is stale and is skipped.
    if (d > dist[size_t(cell)]) continue;
    // The first time the goal is popped, its distance is final.
    if (cell == goal) return d;
    const int32_t x = cell % w, y = cell / w;
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) {
        const bool diagonal = dx != 0 && dy != 0;
        if ((dx == 0 && dy == 0) || (diagonal && !params.diagonalMoves)) continue;
        const int32_t nx = x + dx, ny = y + dy;
        if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
        const float c = costs[size_t(ny * w + nx)];
        if (c < 0) continue;
        const float nd = d + (diagonal ? c * factor : c);
        if (nd < dist[size_t(ny * w + nx)]) {
          dist[size_t(ny * w + nx)] = nd;
          queue.emplace(nd, ny * w + nx);
        }
      }
  }
  // -1 means the goal cannot be reached.
  return -1.0f;
}

std::string PathFault(const TestGrid& grid, const PlannerParams& params, const Node* goal) {
  const std::vector<float> costs = ReferenceCosts(grid.values.data(), grid.width, grid.height);
  const auto cells = PathCells(goal);
  if (cells.empty()) return "no path";
  if (cells.front() != std::make_pair(params.startX, params.startY)) return "does not begin at the start";
  if (cells.back() != std::make_pair(params.goalX, params.goalY)) return "does not end at the goal";
  const float factor = params.diagonalCostSqrt2 ? kDiagonalFactor : 1.0f;
  float cost = 0.0f;
  for (size_t i = 1; i < cells.size(); ++i) {
    const int32_t dx = std::abs(cells[i].first - cells[i - 1].first), dy = std::abs(cells[i].second - cells[i - 1].second);
    // dx + dy == 0 would be a step onto the same cell.
    if (dx > 1 || dy > 1 || dx + dy == 0) return "step " + std::to_string(i) + " is no neighbour";
    if (dx + dy == 2 && !params.diagonalMoves) return "step " + std::to_string(i) + " is diagonal";
    const float c = costs[size_t(cells[i].second) * size_t(grid.width) + size_t(cells[i].first)];
    if (c < 0) return "step " + std::to_string(i) + " enters a wall";
    cost += dx + dy == 2 ? c * factor : c;
  }
  // A node keeps the g its parent had when it was linked, and a parent's g
  // only drops later: the goal's g is at least the sum of the steps.
  if (cost > goal->g) return "cost " + std::to_string(goal->g) + " is below the sum of the steps " + std::to_string(cost);
  return "";
}
