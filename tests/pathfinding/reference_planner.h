// The grid planner in its literal form, as the tests' reference: the open list
// a FixedDeque kept sorted by f from the largest at the front, searched from
// the back for a cell's node and filled by a halving search; the closed set a
// NodeHashTable. It is quadratic in the open list's length, so only small grids
// go through it; the planner's paths must equal its paths exactly.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "pathfinding/fixed_deque.h"
#include "pathfinding/node_factory.h"
#include "pathfinding/node_hash_table.h"
#include "pathfinding/planner.h"

// The cost grid of a map: 1 + value / largest value for cells above 0 (and
// finite in single precision), -1 for walls; empty when no cell is positive.
std::vector<float> ReferenceCosts(const double* grid, int32_t width, int32_t height);

class ReferencePlanner {
 public:
  // What the searches met, so that a test can show its grids exercise them.
  struct Events {
    int reopened = 0;        // closed nodes opened again by a cheaper route
    int improved = 0;        // open nodes given a cheaper route
    int equalPriority = 0;   // insertions in front of a node of equal f
    int refused = 0;         // insertions a full open list refused
    int poolRanOut = 0;      // searches ended by the node pool
  };

  int32_t Init(const PlannerParams& params);
  void Start();
  void Search();
  void Clear();

  const Node* path = nullptr;
  uint32_t searchCount = 0;
  uint32_t OpenCount() const { return open_.Size(); }
  uint32_t ClosedCount() const { return closed_.Count(); }
  uint32_t NodesInUse() const { return factory_.Used(); }
  Events events;
  std::vector<std::pair<int32_t, int32_t>> reopenedCells;

 private:
  bool InsertSorted(Node* node);

  bool ready_ = false;
  PlannerParams params_{};
  std::vector<float> costs_;
  NodeFactory factory_;
  FixedDeque<Node*> open_;
  NodeHashTable closed_;
};
