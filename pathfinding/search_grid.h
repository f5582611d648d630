// SearchGrid: the grid a search runs over. Every cell holds its cost of entry
// and, beside it, the node the search holds there; the open list orders the
// cells waiting to be expanded. A cell's cost and its node share one record,
// so that testing a neighbour reads one place in memory.
//
// The open list gives out the node of smallest f and, among nodes of equal f,
// the one put in first; a node put in again (a cheaper route found) counts as
// put in anew. That is the order of a list kept sorted by f, where a node is
// inserted in front of every node of equal or smaller f and taken from the
// back; here it is a binary heap keyed by f and a stamp that counts the
// insertions, so taking and inserting cost log n instead of a shift of the
// whole list. A cell holds at most one node at a time, open or closed, so the
// record answers "is this cell's node open, closed, or is there none" with one
// look-up. Entries whose node moved on are not removed from the heap: their
// stamp no longer matches the cell's, and they are dropped when they come up.
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "pathfinding/node.h"

class SearchGrid {
 public:
  // The cost of a wall.
  static constexpr float kWall = -1.0f;

  // cellCount cells in rows of the given width, each to be given its cost by
  // SetCost. False (no cells) when the memory is not there.
  bool SizeCells(uint32_t cellCount, int32_t width);
  // An open list of at most capacity nodes at a time, all from the given
  // pool; empties both lists. False (no open list) when the memory is not
  // there.
  bool SizeOpenList(uint32_t capacity, Node* pool);
  void Release();
  bool HasCells() const { return cells_ != nullptr; }
  uint32_t CellCount() const { return cellCount_; }

  float Cost(uint32_t cell) const { return cells_[cell].cost; }
  // The cell costs that much to enter (kWall: it cannot be entered) and holds
  // no node.
  void SetCost(uint32_t cell, float cost) { cells_[cell] = Cell{cost, kNoNode, 0, 0.0f}; }

  // The node held at the cell: open, closed, or just taken; none when the
  // search has not reached the cell.
  Node* NodeAt(uint32_t cell) const {
    const uint32_t n = cells_[cell].node;
    return n != kNoNode ? &pool_[n] : nullptr;
  }
  // The g of the node held at the cell, kept in the record so that the common
  // test "no cheaper than what the cell has" reads no node.
  float HeldCost(uint32_t cell) const { return cells_[cell].g; }

  // The node joins the open list as the newest of its f (its f and g are set
  // before, and stay as they are while it is listed). A full list refuses:
  // false, and the cell then holds no node.
  bool Insert(uint32_t cell, Node* node) {
    Cell& c = cells_[cell];
    if (openCount_ >= capacity_) {
      Forget(c);
      return false;
    }
    if (heapSize_ == heapCapacity_ || nextStamp_ > kLastStamp) Compact();
    const uint32_t stamp = static_cast<uint32_t>(nextStamp_++);
    c.node = static_cast<uint32_t>(node - pool_);
    c.stamp = stamp;
    c.g = node->g;
    heap_[heapSize_++] = Entry{KeyOf(node->f, stamp), cell};
    std::push_heap(heap_.get(), heap_.get() + heapSize_, ComesLater{});
    ++openCount_;
    return true;
  }
  // The cell's node leaves the open list or the closed set, to be inserted
  // again with a better route.
  void Withdraw(uint32_t cell) {
    Cell& c = cells_[cell];
    if (c.stamp != 0)
      --openCount_;
    else
      --closedCount_;
    c.stamp = 0;
  }
  // Takes the open node of smallest f (the earliest inserted among equals);
  // none when the open list is empty. The node stays at its cell, neither
  // open nor closed, until Close.
  struct Taken {
    Node* node;
    uint32_t cell;
    float g;
  };
  Taken TakeBest();
  void Close(uint32_t cell) {
    cells_[cell].stamp = 0;
    ++closedCount_;
  }

  uint32_t OpenCount() const { return openCount_; }
  uint32_t ClosedCount() const { return closedCount_; }
  // Empties both lists; the cells of the given nodes of the pool are to
  // forget them (every cell that holds a node must be among them). The cells
  // are swept by ForgetCleared, before the next search takes nodes again: a
  // planner cleared just before it is destroyed never pays for the sweep.
  void Clear(uint32_t firstNode, uint32_t count);
  void ForgetCleared();

 private:
  // A pool holds at most 2^32 - 1 nodes, so no node has this index.
  static constexpr uint32_t kNoNode = UINT32_MAX;
  struct Cell {
    float cost;
    uint32_t node;   // index in the pool; kNoNode: none
    uint32_t stamp;  // of the node's open entry; 0 while not open
    float g;         // the node's g when it was last inserted
  };
  struct Entry {
    uint64_t key;  // f's order above the stamp: smaller comes out first
    uint32_t cell;
  };
  static constexpr uint64_t kLastStamp = UINT32_MAX;
  // Heap order: the entry of the smallest key rises to the top.
  struct ComesLater {
    bool operator()(const Entry& a, const Entry& b) const { return a.key > b.key; }
  };
  static uint64_t KeyOf(float f, uint32_t stamp) {
    // The bits of a float ordered like its value: negative values flipped
    // whole, the others above them. Adding 0 turns -0 into +0, which the
    // priority order counts as equal.
    const uint32_t bits = std::bit_cast<uint32_t>(f + 0.0f);
    const uint32_t order = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return (uint64_t{order} << 32) | stamp;
  }
  static uint32_t StampOf(const Entry& entry) { return static_cast<uint32_t>(entry.key); }
  uint32_t CellOf(const Node& node) const;
  bool IsCurrent(const Entry& entry) const { return cells_[entry.cell].stamp == StampOf(entry); }
  static void Forget(Cell& cell) {
    cell.node = kNoNode;
    cell.stamp = 0;
    cell.g = 0.0f;
  }
  // Drops the entries whose node moved on, to make room in the heap, and
  // numbers the stamps of the others anew from 1 in their order, so that
  // stamps stay within 32 bits however long the search runs.
  void Compact();

  std::unique_ptr<Cell[]> cells_;
  uint32_t cellCount_ = 0;
  int32_t width_ = 0;
  Node* pool_ = nullptr;
  std::unique_ptr<Entry[]> heap_;
  size_t heapSize_ = 0;
  size_t heapCapacity_ = 0;
  uint32_t capacity_ = 0;
  uint32_t openCount_ = 0;
  uint32_t closedCount_ = 0;
  uint64_t nextStamp_ = 1;
  uint32_t clearedFirst_ = 0;
  uint32_t clearedCount_ = 0;
};
