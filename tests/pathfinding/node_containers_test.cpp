/*
 * Tests of the node pool and the node hash table used in pathfinding. The pool hands out a fixed
 * number of nodes and, once they are given back, hands them out again in pool order. The table
 * buckets nodes by coordinates; its iterators walk, find, unlink and take nodes, its copies keep
 * their own bucket heads, and its clear gives listed nodes back to the pool.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pathfinding/node_factory.h"
#include "pathfinding/node_hash_table.h"

namespace {

Node At(int32_t x, int32_t y) {
  Node n{};
  n.x = x;
  n.y = y;
  return n;
}

TEST(NodeFactory, HandsOutItsPoolAndKeepsItOnReserveZero) {
  NodeFactory f;
  // An empty pool hands out null.
  EXPECT_EQ(f.Take(), nullptr);
  ASSERT_EQ(f.Reserve(3), 1);
  Node* a = f.Take();
  Node* b = f.Take();
  Node* c = f.Take();
  EXPECT_EQ(f.Take(), nullptr);
  EXPECT_EQ(std::set<Node*>({a, b, c}).size(), 3u);
  // Reserve(0) fails and leaves the three nodes and both counts as they were.
  EXPECT_EQ(f.Reserve(0), 0);
  EXPECT_EQ(f.Capacity(), 3u);
  EXPECT_EQ(f.Used(), 3u);
  c->g = 2.5f;  // the old nodes stay usable
  // Five give-backs for three nodes: the extra ones stop at zero used.
  for (int i = 0; i < 5; ++i) f.GiveBack();
  EXPECT_EQ(f.Used(), 0u);
  EXPECT_EQ(f.Take(), a);  // handed out again in pool order
}

TEST(NodeHashTable, SizesAndBucketIndex) {
  struct Case {
    uint32_t asked, bits;
  };
  for (const Case& c : {Case{7, 6}, Case{30, 24}, Case{0, 0}, Case{8, 8}}) {
    NodeHashTable t;
    EXPECT_EQ(t.SetSize(c.asked), c.bits) << c.asked;
  }
  NodeHashTable t;
  t.SetSize(8);
  // With 8 bits: 17 mod 16 = 1 and 3 mod 16 = 3, so the bucket is 1 + 16 * 3 = 49.
  EXPECT_EQ(t.BucketIndex(17, 3), 1u + 16u * 3u);  // (x mod 16) + 16 (y mod 16)
  EXPECT_EQ(t.BucketIndex(15, 31), 15u + 16u * 15u);
  t.SetSize(0);
  // With size 0, every coordinate falls into bucket 0.
  EXPECT_EQ(t.BucketIndex(17, 3), 0u);
}

TEST(NodeHashTable, InsertFindAndUnlink) {
  NodeHashTable t;
  t.SetSize(8);
  // a, b and c share a bucket; d has one of its own.
  Node a = At(1, 0), b = At(17, 0), c = At(1, 16), d = At(2, 0);
  EXPECT_EQ(t.Insert(nullptr), 0);
  for (Node* n : {&a, &b, &c, &d}) EXPECT_EQ(t.Insert(n), 1);
  EXPECT_EQ(t.Insert(&b), 0);  // already listed: one entry
  EXPECT_EQ(t.Count(), 4u);

  NodeHashTable::Iterator it(t);
  EXPECT_EQ(t.Find(it, 17, 0), &b);
  // Find leaves the iterator on the node it found, holding that node's bucket and the link that
  // points at it, so an unlink can follow.
  EXPECT_EQ(it.bucket, t.BucketIndex(17, 0));
  EXPECT_EQ(*it.link, &b);
  EXPECT_EQ(NodeHashTable::IteratorUnlink(it), &b);
  // After the unlink, the iterator still names the removed node as current.
  EXPECT_EQ(it.current, &b);
  EXPECT_EQ(t.Count(), 3u);
  EXPECT_EQ(t.Find(it, 17, 0), nullptr);
  EXPECT_EQ(it.current, nullptr);
  EXPECT_EQ(t.Find(it, 1, 0), &a);
  EXPECT_EQ(t.Find(it, 1, 16), &c);
  EXPECT_EQ(t.Find(it, 2, 0), &d);
}

TEST(NodeHashTable, IteratorWalksTakesAndUnlinks) {
  NodeHashTable t;
  t.SetSize(4);
  std::vector<Node> nodes;
  for (int32_t i = 0; i < 10; ++i) nodes.push_back(At(4 * i, i % 2));  // two chains of five
  for (Node& n : nodes) t.Insert(&n);

  NodeHashTable::Iterator it(t);
  std::set<Node*> walked;
  for (Node* n = NodeHashTable::IteratorFirst(it); n; n = NodeHashTable::IteratorNext(it)) walked.insert(n);
  EXPECT_EQ(walked.size(), nodes.size());

  // Unlink every other node while walking: the walk still meets every node.
  size_t met = 0;
  bool drop = true;
  for (Node* n = NodeHashTable::IteratorFirst(it); n; n = NodeHashTable::IteratorNext(it), drop = !drop) {
    ++met;
    // Unlinking the current node must not lose the next one, as the count of met nodes shows.
    if (drop) NodeHashTable::IteratorUnlink(it);
  }
  EXPECT_EQ(met, nodes.size());
  EXPECT_EQ(t.Count(), nodes.size() / 2);

  // Taking every node empties the table, whatever the chains.
  NodeHashTable::IteratorFirst(it);
  size_t taken = 0;
  while (it.current) {
    // Each take removes the current node and moves on, so the loop ends when current becomes null.
    NodeHashTable::IteratorTakeNext(it);
    ++taken;
  }
  EXPECT_EQ(taken, nodes.size() / 2);
  EXPECT_EQ(t.Count(), 0u);
  NodeHashTable::Iterator empty(t);
  EXPECT_EQ(NodeHashTable::IteratorFirst(empty), nullptr);
}

TEST(NodeHashTable, CopiesShareNodesAndReleaseGivesNodesBack) {
  NodeFactory f;
  f.Reserve(4);
  NodeHashTable t;
  t.SetSize(2);
  for (int32_t i = 0; i < 3; ++i) {
    Node* n = f.Take();
    n->x = i;
    n->y = 0;
    t.Insert(n);
  }
  // This fourth node is not in the table, so the release below gives back only the three listed
  // nodes and leaves one in use.
  f.Take();  // handed out, never listed
  // Copy construction and assignment both give tables that find the same nodes.
  NodeHashTable copy(t);
  EXPECT_EQ(copy.Bits(), 2u);
  NodeHashTable::Iterator it(copy);
  EXPECT_EQ(copy.Find(it, 1, 0)->x, 1);
  NodeHashTable assigned;
  assigned = t;
  EXPECT_EQ(assigned.Count(), 3u);

  // ClearAndRelease empties this table and returns its nodes to f, while the copy keeps its
  // entries.
  t.ClearAndRelease(f);
  EXPECT_EQ(t.Count(), 0u);
  EXPECT_EQ(f.Used(), 1u);
  EXPECT_EQ(copy.Count(), 3u);  // its own heads
}

}  // namespace
