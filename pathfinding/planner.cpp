#include "pathfinding/planner.h"

#include <cmath>

namespace {

bool InsideGrid(int32_t x, int32_t y, const PlannerParams& p) { return x >= 0 && x < p.width && y >= 0 && y < p.height; }

// Below 0 and NaN become 0, above 1 becomes 1.
float ClampedWeight(float weight) {
  if (!(weight >= 0.0f)) return 0.0f;
  return weight > 1.0f ? 1.0f : weight;
}

}  // namespace

Planner::~Planner() { Planner::Clear(); }

int32_t Planner::Init(const PlannerParams& params) {
  ready_ = false;
  const int64_t cells = int64_t{params.width} * int64_t{params.height};
  if (params.width <= 0 || params.height <= 0 || cells > INT32_MAX || !params.grid ||
      !InsideGrid(params.startX, params.startY, params) || !InsideGrid(params.goalX, params.goalY, params) ||
      (params.startX == params.goalX && params.startY == params.goalY)) {
    FreeGrid();
    return 0;
  }
  // The lists and the pool are about to be sized anew: forget the old search.
  Planner::Clear();
  FreeGrid();
  const uint32_t count = static_cast<uint32_t>(cells);

  // Cells above 0 are passable; their cost of entry is their value relative
  // to the largest one, so that every step costs between 1 and 2. Values that
  // are not finite in single precision are walls like 0 and below.
  auto passable = [](float c) { return c > 0.0f && std::isfinite(c); };
  float largest = -1.0f;
  for (uint32_t i = 0; i < count; ++i) {
    const float c = static_cast<float>(params.grid[i]);
    if (passable(c) && c > largest) largest = c;
  }
  if (!(largest > 0.0f) || !grid_.SizeCells(count, params.width)) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    const float c = static_cast<float>(params.grid[i]);
    grid_.SetCost(i, passable(c) ? c / largest + 1.0f : kWall);
  }

  const uint32_t nodes = params.factoryCapacity != 0 ? params.factoryCapacity : count;
  const uint32_t open = params.openCapacity != 0 ? params.openCapacity : count;
  const bool sized = factory_.Reserve(nodes) && grid_.SizeOpenList(open, factory_.At(0));
  firstTaken_ = factory_.Used();
  if (!sized) {
    FreeGrid();
    return 0;
  }
  params_ = params;
  params_.weight = ClampedWeight(params.weight);
  path_ = nullptr;
  searchCount_ = 0;
  done_ = 1;
  ready_ = true;
  return 1;
}

void Planner::Start() {
  if (!ready_) return;
  Planner::Clear();
  grid_.ForgetCleared();
  done_ = 0;
  searchCount_ = 0;
  path_ = nullptr;
}

void Planner::Clear() {
  const uint32_t listed = grid_.OpenCount() + grid_.ClosedCount();
  const uint32_t taken = factory_.Used() - firstTaken_;
  if (taken > 0 && grid_.HasCells()) grid_.Clear(firstTaken_, taken);
  for (uint32_t i = 0; i < listed; ++i) factory_.GiveBack();
  firstTaken_ = factory_.Used();
  path_ = nullptr;
  done_ = 1;
}

float Planner::PathCost() const { return path_ ? path_->g : -1.0f; }

uint32_t Planner::PathLength() const {
  uint32_t length = 0;
  for (const Node* n = path_; n; n = n->parent) ++length;
  return length;
}

void Planner::FreeGrid() {
  grid_.Release();
  searchCount_ = 0;
  path_ = nullptr;
  params_ = PlannerParams{};
  ready_ = false;
}
