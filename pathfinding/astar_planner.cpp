#include "pathfinding/astar_planner.h"

#include <bit>
#include <cstdlib>
#include <iterator>

namespace {

// One unit in the last place above the single-precision value nearest to the
// square root of 2: the diagonal factor the planner's costs have always used.
constexpr float kDiagonalFactor = std::bit_cast<float>(0x3FB504F4u);
static_assert(kDiagonalFactor == 1.4142137f);

struct Step {
  int8_t dx, dy;
  bool diagonal;
};

// The neighbours in the order they are visited; with equal priorities this
// order decides which of several equal paths is found. Without diagonal moves
// the four others keep their order.
constexpr Step kEightSteps[8] = {{-1, -1, true}, {0, -1, false}, {1, -1, true}, {1, 0, false},
                                 {-1, 0, false}, {-1, 1, true},  {0, 1, false}, {1, 1, true}};
constexpr Step kFourSteps[4] = {{0, -1, false}, {1, 0, false}, {-1, 0, false}, {0, 1, false}};

}  // namespace

void AStarPlanner::Start() {
  if (!ready_) return;
  Planner::Start();
  Node* start = factory_.Take();
  if (!start) return;  // a pool used up by earlier searches: nothing to search from
  start->parent = nullptr;
  start->x = params_.startX;
  start->y = params_.startY;
  start->g = 0.0f;
  start->f = 0.0f;  // taken first whatever its priority
  grid_.Insert(CellIndex(start->x, start->y), start);
}

int32_t AStarPlanner::Search() {
  if (!ready_) return 0;
  ++searchCount_;
  const float diagonalFactor = params_.diagonalCostSqrt2 ? kDiagonalFactor : 1.0f;
  const float weight = params_.weight;
  const int32_t width = params_.width, height = params_.height;
  const int32_t goalX = params_.goalX, goalY = params_.goalY;
  const Step* const steps = params_.diagonalMoves ? kEightSteps : kFourSteps;
  const Step* const stepsEnd = params_.diagonalMoves ? std::end(kEightSteps) : std::end(kFourSteps);
  for (;;) {
    const SearchGrid::Taken taken = grid_.TakeBest();
    Node* n = taken.node;
    if (!n) break;
    // The cell's place from its index: the node itself is not read.
    const int32_t x = static_cast<int32_t>(taken.cell % static_cast<uint32_t>(width));
    const int32_t y = static_cast<int32_t>(taken.cell / static_cast<uint32_t>(width));
    if (x == goalX && y == goalY) {
      grid_.Close(taken.cell);
      path_ = n;
      break;
    }
    for (const Step* step = steps; step != stepsEnd; ++step) {
      const int32_t nx = x + step->dx, ny = y + step->dy;
      if (nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
      const uint32_t cell = CellIndex(nx, ny);
      const float c = grid_.Cost(cell);
      if (c == kWall) continue;
      const float newG = taken.g + (step->diagonal ? c * diagonalFactor : c);
      Node* m = grid_.NodeAt(cell);
      if (m) {
        if (grid_.HeldCost(cell) <= newG) continue;
        grid_.Withdraw(cell);
      } else {
        m = factory_.Take();
        if (!m) {
          grid_.Close(taken.cell);
          done_ = 1;
          return 1;
        }
        m->x = nx;
        m->y = ny;
      }
      const float h = static_cast<float>(std::abs(goalX - nx) + std::abs(goalY - ny));
      m->parent = n;
      m->g = newG;
      m->f = (h - newG) * weight + newG;
      grid_.Insert(cell, m);
    }
    grid_.Close(taken.cell);
  }
  done_ = 1;
  return 1;
}
