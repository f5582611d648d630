/*
 * Keeps nodes in chains hung from an array of bucket heads, linked through the nodes themselves.
 * Copies duplicate only the head array, so both tables share the same chains. An iterator holds
 * the pointer that leads to its current node, letting IteratorUnlink splice the node out in place
 * and IteratorNext carry on from its follower, bucket by bucket in index order.
 */
#include "pathfinding/node_hash_table.h"

#include <algorithm>
#include <new>

#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

// A bucket array the table cannot do without: failing that is the system's
// allocation failure (error 7 and the end).
std::unique_ptr<Node*[]> HeadsCopy(Node* const* heads, size_t count) {
  std::unique_ptr<Node*[]> copy(new (std::nothrow) Node*[count]);
  if (!copy) ValueFail(kErrorOutOfMemory);
  std::copy_n(heads, count, copy.get());
  return copy;
}

}  // namespace

NodeHashTable::NodeHashTable() {
  Node* const none = nullptr;
  buckets_ = HeadsCopy(&none, 1);
}

NodeHashTable::NodeHashTable(const NodeHashTable& other)
    : buckets_(HeadsCopy(other.buckets_.get(), other.BucketCount())), bits_(other.bits_) {}

NodeHashTable& NodeHashTable::operator=(const NodeHashTable& other) {
  if (this == &other) return *this;
  buckets_ = HeadsCopy(other.buckets_.get(), other.BucketCount());
  bits_ = other.bits_;
  return *this;
}

uint32_t NodeHashTable::SetSize(uint32_t bits) {
  // Example: 25 becomes 24 and 7 becomes 6, so x and y always get equal halves; the trailing ()
  // zeroes every head.
  bits = std::min(bits, kMaxBits) & ~uint32_t{1};
  std::unique_ptr<Node*[]> heads(new (std::nothrow) Node*[size_t{1} << bits]());
  if (!heads) {
    // On failure the old array stays, emptied, with its old bits.
    Clear();
    return bits_;
  }
  buckets_ = std::move(heads);
  bits_ = bits;
  return bits_;
}

uint32_t NodeHashTable::BucketIndex(int32_t x, int32_t y) const {
  const uint32_t half = bits_ / 2;
  // Example: bits 8 gives half 4 and mask 15; cell (18, 3) lands in 2 | 3 << 4 = 50, and x = -1
  // keeps its low bits, 15.
  const uint32_t mask = (uint32_t{1} << half) - 1;
  return (static_cast<uint32_t>(x) & mask) | ((static_cast<uint32_t>(y) & mask) << half);
}

int32_t NodeHashTable::Insert(Node* node) {
  if (!node) return 0;
  Node*& head = buckets_[BucketIndex(node->x, node->y)];
  // Duplicates are judged by pointer alone: another node of the same cell still goes in.
  for (Node* n = head; n; n = n->nextInBucket)
    if (n == node) return 0;
  node->nextInBucket = head;
  head = node;
  return 1;
}

Node* NodeHashTable::Find(Iterator& it, int32_t x, int32_t y) {
  it.table = this;
  it.bucket = BucketIndex(x, y);
  it.link = &buckets_[it.bucket];
  while (*it.link && ((*it.link)->x != x || (*it.link)->y != y)) it.link = &(*it.link)->nextInBucket;
  it.current = *it.link;
  return it.current;
}

uint32_t NodeHashTable::Count() const {
  uint32_t count = 0;
  for (uint32_t b = 0; b < BucketCount(); ++b)
    for (Node* n = buckets_[b]; n; n = n->nextInBucket) ++count;
  return count;
}

void NodeHashTable::Clear() { std::fill_n(buckets_.get(), BucketCount(), nullptr); }

void NodeHashTable::ClearAndRelease(NodeFactory& factory) {
  for (uint32_t b = 0; b < BucketCount(); ++b)
    for (Node* n = buckets_[b]; n; n = n->nextInBucket) factory.GiveBack();
  Clear();
}

Node* NodeHashTable::IteratorFromBucket(Iterator& it, uint32_t b) {
  const uint32_t count = it.table->BucketCount();
  while (b < count && !it.table->buckets_[b]) ++b;
  if (b >= count) {
    it.bucket = count;
    it.current = nullptr;
    it.link = nullptr;
    return nullptr;
  }
  it.bucket = b;
  it.link = &it.table->buckets_[b];
  it.current = *it.link;
  return it.current;
}

Node* NodeHashTable::IteratorFirst(Iterator& it) { return IteratorFromBucket(it, 0); }

Node* NodeHashTable::IteratorNext(Iterator& it) {
  if (!it.current) return nullptr;
  // After an unlink the link already points at the follower.
  if (*it.link == it.current) it.link = &it.current->nextInBucket;
  it.current = *it.link;
  if (it.current) return it.current;
  return IteratorFromBucket(it, it.bucket + 1);
}

Node* NodeHashTable::IteratorUnlink(Iterator& it) {
  // A node already unlinked is returned again without a second splice.
  if (!it.current || *it.link != it.current) return it.current;
  *it.link = it.current->nextInBucket;
  return it.current;
}

Node* NodeHashTable::IteratorTakeNext(Iterator& it) {
  Node* taken = IteratorUnlink(it);
  // Unlinking first leaves the link on the follower, so IteratorNext lands on it instead of
  // skipping it.
  IteratorNext(it);
  return taken;
}
