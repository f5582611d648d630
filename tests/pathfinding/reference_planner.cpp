/*
 * Implements A* in its literal form. Init validates the parameters, builds the cost grid and sizes
 * the node pool, the open list and the closed table. Start puts the start node in the open list.
 * Search pops the node of lowest f from the back and expands its neighbours in a fixed order until
 * the goal is popped, the open list empties or the pool runs out. Clear hands open and closed
 * nodes back to the pool.
 */
#include "tests/pathfinding/reference_planner.h"

#include <cmath>
#include <cstdlib>

std::vector<float> ReferenceCosts(const double* grid, int32_t width, int32_t height) {
  std::vector<float> costs(size_t(width) * size_t(height), -1.0f);
  float largest = -1.0f;
  for (size_t i = 0; i < costs.size(); ++i) {
    // Converting first makes doubles beyond float range infinite, so they and NaN fail the test
    // below and stay walls at -1.
    const float c = static_cast<float>(grid[i]);
    if (c > 0.0f && std::isfinite(c)) {
      costs[i] = c;
      if (c > largest) largest = c;
    }
  }
  if (largest <= 0.0f) return {};
  for (float& c : costs)
    if (c > 0.0f) c = c / largest + 1.0f;
  return costs;
}

int32_t ReferencePlanner::Init(const PlannerParams& p) {
  // Cleared first, so that any refusal below leaves the planner unable to search.
  ready_ = false;
  if (p.width <= 0 || p.height <= 0 || int64_t{p.width} * p.height > INT32_MAX) return 0;
  if (p.startX < 0 || p.startX >= p.width || p.startY < 0 || p.startY >= p.height) return 0;
  if (p.goalX < 0 || p.goalX >= p.width || p.goalY < 0 || p.goalY >= p.height) return 0;
  if (p.startX == p.goalX && p.startY == p.goalY) return 0;
  costs_ = ReferenceCosts(p.grid, p.width, p.height);
  if (costs_.empty()) return 0;
  const uint32_t cells = uint32_t(p.width) * uint32_t(p.height);
  // A capacity of 0 means one node, or one open slot, per cell.
  factory_.Reserve(p.factoryCapacity ? p.factoryCapacity : cells);
  open_.Resize(p.openCapacity ? p.openCapacity : cells);
  closed_.SetSize(p.hashBits);
  params_ = p;
  if (params_.weight < 0) params_.weight = 0;
  if (params_.weight > 1) params_.weight = 1;
  path = nullptr;
  searchCount = 0;
  ready_ = true;
  return 1;
}

void ReferencePlanner::Start() {
  searchCount = 0;
  path = nullptr;
  Node* start = factory_.Take();
  if (!start) return;
  start->parent = nullptr;
  start->x = params_.startX;
  start->y = params_.startY;
  start->g = 0.0f;
  open_.PushBack(start);
}

bool ReferencePlanner::InsertSorted(Node* node) {
  uint32_t lo = 0, hi = open_.Size();
  while (lo < hi) {
    const uint32_t mid = (lo + hi) / 2;
    // The largest f is at the front. lo ends at the first entry whose f is at most the new f, so
    // the new node goes in front of older equal ones, and those leave the back first. Example: [9,
    // 5, 5, 3] with a new f of 5 gives lo 1 and [9, 5new, 5, 5, 3].
    if ((*open_.At(mid))->f <= node->f)
      hi = mid;
    else
      lo = mid + 1;
  }
  if (lo < open_.Size() && (*open_.At(lo))->f == node->f) ++events.equalPriority;
  if (open_.InsertAt(lo, node)) return true;
  // A refused node is in neither list, so Clear never returns it to the pool.
  ++events.refused;
  return false;
}

void ReferencePlanner::Search() {
  if (!ready_) return;
  ++searchCount;
  const float diagonalFactor = params_.diagonalCostSqrt2 ? 1.4142137f : 1.0f;
  // This order decides ties and must stay as it is; entries 0, 2, 5 and 7 are the diagonal steps.
  static const int kSteps[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (;;) {
    if (open_.IsEmpty()) return;
    Node* n = *open_.Back();
    open_.PopBack();
    // The goal ends the search only when it is popped, not when it is first reached.
    if (n->x == params_.goalX && n->y == params_.goalY) {
      closed_.Insert(n);
      path = n;
      return;
    }
    for (int k = 0; k < 8; ++k) {
      const bool diagonal = k == 0 || k == 2 || k == 5 || k == 7;
      if (diagonal && !params_.diagonalMoves) continue;
      const int32_t nx = n->x + kSteps[k][0], ny = n->y + kSteps[k][1];
      if (nx < 0 || nx >= params_.width || ny < 0 || ny >= params_.height) continue;
      const float c = costs_[size_t(ny) * size_t(params_.width) + size_t(nx)];
      if (c == -1.0f) continue;
      const float newG = n->g + (diagonal ? c * diagonalFactor : c);
      // Manhattan distance, even when diagonal steps are allowed.
      const float h = float(std::abs(params_.goalX - nx) + std::abs(params_.goalY - ny));
      // f = w*h + (1 - w)*g, so weight 0 orders by g alone and weight 1 by h alone. For example, w
      // 0.5, g 4 and h 3 give 3.5.
      const float newF = (h - newG) * params_.weight + newG;

      NodeHashTable::Iterator it(closed_);
      if (Node* m = closed_.Find(it, nx, ny)) {
        if (m->g <= newG) continue;
        NodeHashTable::IteratorUnlink(it);
        m->parent = n;
        m->g = newG;
        m->f = newF;
        ++events.reopened;
        reopenedCells.emplace_back(nx, ny);
        InsertSorted(m);
        continue;
      }
      int64_t found = -1;
      for (int64_t i = int64_t{open_.Size()} - 1; i >= 0; --i) {
        const Node* m = *open_.At(uint32_t(i));
        if (m->x == nx && m->y == ny) {
          found = i;
          break;
        }
      }
      if (found >= 0) {
        Node* m = *open_.At(uint32_t(found));
        if (m->g <= newG) continue;
        open_.EraseAt(uint32_t(found));
        m->parent = n;
        m->g = newG;
        m->f = newF;
        ++events.improved;
        InsertSorted(m);
        continue;
      }
      Node* m = factory_.Take();
      // With the pool empty, n is closed and the search ends with path still null.
      if (!m) {
        closed_.Insert(n);
        ++events.poolRanOut;
        return;
      }
      m->parent = n;
      m->x = nx;
      m->y = ny;
      m->g = newG;
      m->f = newF;
      InsertSorted(m);
    }
    closed_.Insert(n);
  }
}

void ReferencePlanner::Clear() {
  for (uint32_t i = open_.Size(); i > 0; --i) factory_.GiveBack();
  open_.Clear();
  closed_.ClearAndRelease(factory_);
  path = nullptr;
}
