// NodeHashTable: a set of nodes keyed by their cell, chained through the nodes'
// own nextInBucket field, so that listing a node allocates nothing. The bucket
// index takes bits / 2 low bits of x and as many of y: cells that agree in those
// bits share a chain. The table never owns its nodes.
#pragma once
#include <cstdint>
#include <memory>

#include "pathfinding/node.h"
#include "pathfinding/node_factory.h"

class NodeHashTable {
 public:
  static constexpr uint32_t kMaxBits = 24;

  // Stands on one node of a table; link is the pointer that points at the
  // current node (a bucket head or the nextInBucket of the node before it).
  struct Iterator {
    explicit Iterator(NodeHashTable& table) : table(&table) {}
    NodeHashTable* table;
    uint32_t bucket = 0;
    Node* current = nullptr;
    Node** link = nullptr;
  };

  NodeHashTable();  // one bucket, empty
  // A copy shares the nodes: the same bits and the same chain heads.
  NodeHashTable(const NodeHashTable& other);
  NodeHashTable& operator=(const NodeHashTable& other);
  virtual ~NodeHashTable() = default;

  // 2^bits empty buckets: above 24 counts as 24, an odd value is lowered by 1.
  // Returns the bits in use (the old ones, table emptied, when the new bucket
  // array cannot be allocated).
  uint32_t SetSize(uint32_t bits);
  uint32_t Bits() const { return bits_; }
  uint32_t BucketIndex(int32_t x, int32_t y) const;

  // The node becomes the head of its chain: 1; none given or already listed: 0.
  int32_t Insert(Node* node);
  // The first node of the cell in its chain, or none; the iterator then stands
  // on it (or on nothing, its link at the chain's end).
  Node* Find(Iterator& it, int32_t x, int32_t y);
  uint32_t Count() const;
  void Clear();
  // One node back to the factory for every node listed, then Clear.
  void ClearAndRelease(NodeFactory& factory);

  static Node* IteratorFirst(Iterator& it);
  static Node* IteratorNext(Iterator& it);
  // Removes the current node from its chain (the link then points past it) and
  // returns it; the iterator still names it, and IteratorNext moves on to the
  // node that followed it.
  static Node* IteratorUnlink(Iterator& it);
  // Returns the current node, removed from its chain, and moves to the next.
  static Node* IteratorTakeNext(Iterator& it);

 private:
  uint32_t BucketCount() const { return uint32_t{1} << bits_; }
  // From bucket b on: stands on the head of the first non-empty bucket.
  static Node* IteratorFromBucket(Iterator& it, uint32_t b);

  std::unique_ptr<Node*[]> buckets_;
  uint32_t bits_ = 0;
};
