// NodeFactory: a pool of pre-allocated nodes, so that a search allocates
// nothing per node. Nodes are handed out in pool order and given back only all
// together, when a search is cleared; between searches they are reused without
// being cleared (the taker sets every field it reads).
#pragma once
#include <cstdint>
#include <memory>

#include "pathfinding/node.h"

class NodeFactory {
 public:
  NodeFactory() = default;
  NodeFactory(const NodeFactory&) = delete;
  NodeFactory& operator=(const NodeFactory&) = delete;
  virtual ~NodeFactory() = default;

  // A pool of n nodes (contents undefined), used 0. Reserve(0) returns 0 and
  // keeps the old pool; a pool that cannot be allocated leaves none (0).
  int32_t Reserve(uint32_t n);
  // pool[used], or none when every node is handed out.
  Node* Take() { return used_ < capacity_ ? &pool_[used_++] : nullptr; }
  // One node back: used drops by 1, not below 0.
  void GiveBack();

  uint32_t Capacity() const { return capacity_; }
  uint32_t Used() const { return used_; }
  // The i-th node of the pool (i below the capacity).
  Node* At(uint32_t i) const { return &pool_[i]; }

 private:
  uint32_t capacity_ = 0;
  // The nodes live in one block: a pool of a million cells is one allocation,
  // and its pages are touched only as nodes are handed out.
  std::unique_ptr<Node[]> pool_;
  uint32_t used_ = 0;
};
