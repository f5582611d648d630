/*
 * Wraps one grid search per call: PathFind fills the planner's parameters for a four-neighbour
 * search without diagonal steps, runs it to the end, and copies the path out; the other two
 * commands convert their inputs or outputs and delegate to it.
 */
#include "pathfinding/path_commands.h"

#include "pathfinding/astar_planner.h"
#include "values/math/math_functions.h"

namespace {

// The closed table's size in the commands' searches.
constexpr uint32_t kCommandHashBits = 8;

}  // namespace

int32_t PathFind(DynArray<double>& map, DynArray<int32_t>& result, double heuristic, int32_t startX, int32_t startY,
                 int32_t endX, int32_t endY) {
  AStarPlanner planner;
  const PlannerParams params{.startX = startX,
                             .startY = startY,
                             .goalX = endX,
                             .goalY = endY,
                             .diagonalCostSqrt2 = 1,
                             .diagonalMoves = 0,
                             .hashBits = kCommandHashBits,
                             .weight = static_cast<float>(MathMaxNum(0.0, MathMinNum(heuristic, 1.0))),
                             .width = map.size1,
                             .height = map.size2,
                             .grid = map.data};
  // A refused Init returns before the result is touched.
  if (!planner.Init(params)) return 0;
  planner.Start();
  planner.Search();
  const int32_t n = static_cast<int32_t>(planner.PathLength());
  if (n == 0) {
    ArrayDimInt(result, 0, 0, 0, 0);
    return 0;
  }
  ArrayDimInt(result, n, 2, 0, 0);
  // The parents run from the goal back to the start, so rows fill from the last down; with n = 3
  // the goal goes to row 2 and the start to row 0.
  int32_t i = n - 1;
  for (const Node* node = planner.Path(); node; node = node->parent, --i) {
    ArrayElement(result, i, 0) = node->x;
    ArrayElement(result, i, 1) = node->y;
  }
  // Gives the search's nodes back to the pool.
  planner.Clear();
  return result.size1;
}

int32_t PathFindFloatResult(DynArray<double>& map, DynArray<double>& result, double heuristic, int32_t startX,
                            int32_t startY, int32_t endX, int32_t endY) {
  DynArray<int32_t> cells;
  const int32_t n = PathFind(map, cells, heuristic, startX, startY, endX, endY);
  ArrayDimNum(result, cells.size1, 2, 0, 0);
  for (int32_t i = 0; i < cells.size1; ++i) {
    ArrayElement(result, i, 0) = ArrayElement(cells, i, 0);
    ArrayElement(result, i, 1) = ArrayElement(cells, i, 1);
  }
  return n;
}

int32_t PathFindIntMap(DynArray<int32_t>& map, DynArray<int32_t>& result, double heuristic, int32_t startX,
                       int32_t startY, int32_t endX, int32_t endY) {
  DynArray<double> numbers;
  // The int map is copied into doubles of the same dimensions first.
  ArrayDimNum(numbers, map.size1, map.size2, 0, 0);
  for (int32_t i = 0; i < map.size1; ++i)
    for (int32_t j = 0; j < map.size2; ++j) ArrayElement(numbers, i, j) = ArrayElement(map, i, j);
  return PathFind(numbers, result, heuristic, startX, startY, endX, endY);
}
