// Node: one search node of the grid planner, one per cell the search has
// reached. Nodes come from a NodeFactory pool; the containers only list them.
#pragma once
#include <cstdint>

struct Node {
  Node* parent;        // none for the start
  int32_t x;           // the cell
  int32_t y;
  float f;             // the priority the open list orders by
  float g;             // the cost from the start
  Node* nextInBucket;  // the chain of a NodeHashTable
};
