// The path commands: one complete four-neighbour search on a map held in an
// array, the path written cell by cell from the start to the goal into a
// result of two columns. The map's first index is x, its second y; a cell
// above 0 is passable at a cost relative to the map's largest value, 0 and
// below are walls. The heuristic weighs distance against cost (0 cheapest
// path, 1 straight for the goal) and is clamped to 0..1.
#pragma once
#include <cstdint>

#include "values/arrays/dyn_array.h"

// The number of cells on the path, start and goal included, with result
// dimensioned [n][2] ([i][0] = x, [i][1] = y, [0] the start); 0 without a
// path, the result then of no elements. Start or goal outside the map, start
// equal to goal, a map of one dimension or without a positive cell: 0, the
// result left as it was.
int32_t PathFind(DynArray<double>& map, DynArray<int32_t>& result, double heuristic, int32_t startX, int32_t startY,
                 int32_t endX, int32_t endY);
// As PathFind with numbers in the result, which is dimensioned [n][2] in every
// case, [0][2] when there is no path.
int32_t PathFindFloatResult(DynArray<double>& map, DynArray<double>& result, double heuristic, int32_t startX,
                            int32_t startY, int32_t endX, int32_t endY);
// As PathFind on a map of integers.
int32_t PathFindIntMap(DynArray<int32_t>& map, DynArray<int32_t>& result, double heuristic, int32_t startX,
                       int32_t startY, int32_t endX, int32_t endY);
