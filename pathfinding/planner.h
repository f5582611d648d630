// Planner: the grid planner's state, shared by its search algorithms. It owns
// the grid of entry costs with the open and closed lists over it, and the node
// pool; a search allocates nothing, since all of them are sized by Init.
//
// Calling order: Init, then Start, Search, reading the path, Clear; further
// searches on the same grid repeat from Start.
#pragma once
#include <cstdint>

#include "pathfinding/node.h"
#include "pathfinding/node_factory.h"
#include "pathfinding/search_grid.h"

struct PlannerParams {
  int32_t startX = 0, startY = 0, goalX = 0, goalY = 0;
  // The word of flags: its lowest byte, its second byte, two bytes unused.
  uint8_t diagonalCostSqrt2 = 0;  // diagonal steps cost the cell's cost times 1.4142137
  uint8_t diagonalMoves = 0;      // the four diagonal neighbours are considered
  uint8_t unusedFlags[2] = {};
  uint32_t factoryCapacity = 0;  // 0: width * height
  uint32_t openCapacity = 0;     // 0: width * height
  uint32_t hashBits = 0;         // buckets of the closed table's literal form; no effect on the result
  float weight = 0.0f;           // 0 orders by cost alone, 1 by distance alone; clamped to 0..1
  int32_t width = 0, height = 0;
  // width * height values, row by row: cell (x, y) at y * width + x. Values
  // above 0 are entry costs relative to the largest; anything else is a wall.
  const double* grid = nullptr;
};

class Planner {
 public:
  // The cost grid's mark for a wall.
  static constexpr float kWall = SearchGrid::kWall;

  Planner() = default;
  Planner(const Planner&) = delete;
  Planner& operator=(const Planner&) = delete;
  virtual ~Planner();

  // 1 ready; 0 refused: a size that is not positive or whose cell count
  // passes the 32-bit range, start or goal outside the grid, start equal to
  // goal, no positive cell, or memory that is not there. A refused planner
  // keeps no grid, and Start and Search do nothing until an Init succeeds.
  int32_t Init(const PlannerParams& params);
  // Empties the lists of an earlier search; done 0, searchCount 0, no path.
  virtual void Start();
  // Runs the whole search: 1 (0 when not initialised).
  virtual int32_t Search() = 0;
  // Gives one node back for every open and every closed node, empties both
  // lists; no path, done 1.
  virtual void Clear();

  // g of the goal node; -1.0 without a path.
  float PathCost() const;
  // Nodes from the goal back to the start, both included; 0 without a path.
  uint32_t PathLength() const;
  uint32_t OpenCount() const { return grid_.OpenCount(); }
  uint32_t ClosedCount() const { return grid_.ClosedCount(); }
  // Frees the cost grid and the lists over it: searchCount 0, no path, params
  // zero.
  void FreeGrid();

  // The goal node of the last successful search; its parents lead to the start.
  const Node* Path() const { return path_; }
  uint32_t SearchCount() const { return searchCount_; }
  bool Done() const { return done_ != 0; }
  const PlannerParams& Params() const { return params_; }
  uint32_t NodesInUse() const { return factory_.Used(); }
  // The entry cost of a cell (1 to 2), or kWall.
  float CellCost(int32_t x, int32_t y) const { return grid_.Cost(CellIndex(x, y)); }

 protected:
  uint32_t CellIndex(int32_t x, int32_t y) const { return uint32_t(y) * uint32_t(params_.width) + uint32_t(x); }

  uint8_t done_ = 1;
  NodeFactory factory_;
  PlannerParams params_{};
  SearchGrid grid_;
  uint32_t searchCount_ = 0;
  Node* path_ = nullptr;
  bool ready_ = false;
  // The first pool node of the lists' current contents.
  uint32_t firstTaken_ = 0;
};
