// AStarPlanner: a weighted A* search over the planner's cost grid, with 4 or 8
// neighbours. The priority of a cell is f = (h - g) * weight + g, where g is
// the cost from the start and h the Manhattan distance to the goal: weight 0
// orders by cost alone, 1 by distance alone, 0.5 like plain A* (f = g + h,
// halved). A closed cell reached again by a cheaper route is opened again.
#pragma once
#include <cstdint>

#include "pathfinding/planner.h"

class AStarPlanner : public Planner {
 public:
  // Planner::Start, then the start node into the open list.
  void Start() override;
  // Runs until the goal is taken from the open list (path set) or the list
  // runs empty (no path): 1, done 1. A pool that runs out of nodes ends the
  // search without a path.
  int32_t Search() override;
};
