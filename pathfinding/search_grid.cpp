#include "pathfinding/search_grid.h"

#include <algorithm>
#include <new>

bool SearchGrid::SizeCells(uint32_t cellCount, int32_t width) {
  Release();
  cells_.reset(new (std::nothrow) Cell[cellCount]);
  if (!cells_) return false;
  cellCount_ = cellCount;
  width_ = width;
  return true;
}

bool SearchGrid::SizeOpenList(uint32_t capacity, Node* pool) {
  // Live entries never exceed the capacity, so a heap of twice that size is
  // at least half free after a compaction.
  const size_t heapCapacity = size_t{capacity} * 2;
  heap_.reset(new (std::nothrow) Entry[heapCapacity]);
  pool_ = pool;
  heapSize_ = 0;
  heapCapacity_ = heap_ ? heapCapacity : 0;
  capacity_ = heap_ ? capacity : 0;
  openCount_ = 0;
  closedCount_ = 0;
  nextStamp_ = 1;
  return heap_ != nullptr;
}

void SearchGrid::Release() {
  cells_.reset();
  cellCount_ = 0;
  width_ = 0;
  clearedCount_ = 0;
  SizeOpenList(0, nullptr);
}

uint32_t SearchGrid::CellOf(const Node& node) const {
  return static_cast<uint32_t>(node.y) * static_cast<uint32_t>(width_) + static_cast<uint32_t>(node.x);
}

SearchGrid::Taken SearchGrid::TakeBest() {
  while (heapSize_ > 0) {
    std::pop_heap(heap_.get(), heap_.get() + heapSize_, ComesLater{});
    const Entry& entry = heap_[--heapSize_];
    if (!IsCurrent(entry)) continue;
    Cell& c = cells_[entry.cell];
    c.stamp = 0;
    --openCount_;
    if (heapSize_ > 0) {
      // The next node out is most likely the one now on top: fetch its record
      // and the rows above and below it while this node is expanded.
      const uint32_t next = heap_[0].cell, width = static_cast<uint32_t>(width_);
      __builtin_prefetch(&cells_[next]);
      if (next >= width) __builtin_prefetch(&cells_[next - width]);
      if (next + width < cellCount_) __builtin_prefetch(&cells_[next + width]);
    }
    return Taken{&pool_[c.node], entry.cell, c.g};
  }
  return Taken{nullptr, 0, 0.0f};
}

void SearchGrid::Clear(uint32_t firstNode, uint32_t count) {
  if (count > 0) {
    clearedFirst_ = firstNode;
    clearedCount_ = count;
  }
  heapSize_ = 0;
  openCount_ = 0;
  closedCount_ = 0;
  nextStamp_ = 1;
}

void SearchGrid::ForgetCleared() {
  // Forgetting cell by cell jumps across the grid; once the search has been
  // through a good part of it, one sweep over it all is quicker.
  if (clearedCount_ > cellCount_ / 8) {
    for (uint32_t i = 0; i < cellCount_; ++i) Forget(cells_[i]);
  } else {
    for (uint32_t i = 0; i < clearedCount_; ++i) Forget(cells_[CellOf(pool_[clearedFirst_ + i])]);
  }
  clearedCount_ = 0;
}

void SearchGrid::Compact() {
  Entry* begin = heap_.get();
  Entry* kept = std::remove_if(begin, begin + heapSize_, [this](const Entry& e) { return !IsCurrent(e); });
  heapSize_ = static_cast<size_t>(kept - begin);
  std::sort(begin, kept, [](const Entry& a, const Entry& b) { return StampOf(a) < StampOf(b); });
  nextStamp_ = 1;
  for (Entry* e = begin; e != kept; ++e) {
    const uint32_t stamp = static_cast<uint32_t>(nextStamp_++);
    e->key = (e->key & ~kLastStamp) | stamp;
    cells_[e->cell].stamp = stamp;
  }
  std::make_heap(begin, kept, ComesLater{});
}
