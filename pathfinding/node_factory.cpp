/*
 * Replaces the pool, freeing the old one before allocating the new, and counts handed-out nodes
 * back down.
 */
#include "pathfinding/node_factory.h"

#include <new>

int32_t NodeFactory::Reserve(uint32_t n) {
  if (n == 0) return 0;
  pool_.reset();
  capacity_ = 0;
  used_ = 0;
  pool_.reset(new (std::nothrow) Node[n]);
  if (!pool_) return 0;
  capacity_ = n;
  return 1;
}

void NodeFactory::GiveBack() {
  if (used_ > 0) --used_;
}
