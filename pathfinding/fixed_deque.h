// FixedDeque: a ring buffer of fixed capacity with a spare buffer of the same
// size for insertion and removal in the middle. The elements are
// buffer[head] .. buffer[tail - 1], indices modulo the capacity; head equal to
// tail means empty while the empty flag is set and full while it is clear.
// Operations at the ends are constant time; in the middle the whole content is
// rewritten once into the spare buffer, which then becomes the buffer (the
// content starts at index 0 again). Positions are always counted from the front.
// A deque of capacity 0 refuses every operation.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

template <typename T>
class FixedDeque {
 public:
  explicit FixedDeque(uint32_t capacity = 0) { Resize(capacity); }
  FixedDeque(const FixedDeque&) = delete;
  FixedDeque& operator=(const FixedDeque&) = delete;
  virtual ~FixedDeque() = default;

  // New buffers of the given capacity, empty: 1; 0 (capacity 0) when they
  // cannot be allocated.
  int32_t Resize(uint32_t capacity) {
    FreeBuffers();
    if (capacity > 0) {
      buffer_.reset(new (std::nothrow) T[capacity]);
      spare_.reset(new (std::nothrow) T[capacity]);
      if (!buffer_ || !spare_) {
        FreeBuffers();
        return 0;
      }
      capacity_ = capacity;
    }
    return 1;
  }

  void Clear() {
    head_ = 0;
    tail_ = 0;
    empty_ = true;
  }

  int32_t PushBack(const T& value) {
    if (capacity_ == 0 || Full()) return 0;
    buffer_[tail_] = value;
    tail_ = tail_ + 1 == capacity_ ? 0 : tail_ + 1;
    empty_ = false;
    return 1;
  }

  int32_t PushFront(const T& value) {
    if (capacity_ == 0 || Full()) return 0;
    head_ = head_ == 0 ? capacity_ - 1 : head_ - 1;
    buffer_[head_] = value;
    empty_ = false;
    return 1;
  }

  int32_t PopBack() {
    if (capacity_ == 0 || empty_) return 0;
    tail_ = LastIndex();
    empty_ = head_ == tail_;
    return 1;
  }

  int32_t PopFront() {
    if (capacity_ == 0 || empty_) return 0;
    head_ = head_ + 1 == capacity_ ? 0 : head_ + 1;
    empty_ = head_ == tail_;
    return 1;
  }

  // The slot of the last element (of an empty deque: the slot before tail);
  // none for capacity 0.
  T* Back() { return capacity_ == 0 ? nullptr : &buffer_[LastIndex()]; }
  // The slot at position i from the front, i taken modulo the capacity; none
  // for capacity 0.
  T* At(uint32_t i) { return capacity_ == 0 ? nullptr : &buffer_[BufferIndex(i)]; }

  uint32_t Size() const {
    if (empty_) return 0;
    return tail_ > head_ ? tail_ - head_ : capacity_ - head_ + tail_;
  }
  bool IsEmpty() const { return empty_; }
  uint32_t Capacity() const { return capacity_; }

  // Inserts the value at position i (0 = in front, Size() = at the back): 1;
  // a full deque or a position past the back: 0.
  int32_t InsertAt(uint32_t i, const T& value) {
    if (capacity_ == 0) return 0;
    const uint32_t size = Size();
    if (i > size) return 0;
    const uint32_t pos = BufferIndex(i);
    if (pos == tail_) return PushBack(value);
    if (pos == head_) return PushFront(value);
    if (Full()) return 0;
    CopyOut(0, i, &spare_[0]);
    spare_[i] = value;
    CopyOut(i, size - i, &spare_[i + 1]);
    SwapInSpare(size + 1);
    return 1;
  }

  // Removes the element at position i: 1; an empty deque or a position past
  // the last element: 0.
  int32_t EraseAt(uint32_t i) {
    if (capacity_ == 0 || empty_) return 0;
    const uint32_t size = Size();
    if (i >= size) return 0;
    const uint32_t pos = BufferIndex(i);
    if (pos == LastIndex()) return PopBack();
    if (pos == head_) return PopFront();
    CopyOut(0, i, &spare_[0]);
    CopyOut(i + 1, size - i - 1, &spare_[i]);
    SwapInSpare(size - 1);
    return 1;
  }

  void FreeBuffers() {
    buffer_.reset();
    spare_.reset();
    capacity_ = 0;
    Clear();
  }

 private:
  bool Full() const { return !empty_ && head_ == tail_; }
  uint32_t BufferIndex(uint32_t i) const { return static_cast<uint32_t>((uint64_t{head_} + i) % capacity_); }
  uint32_t LastIndex() const { return tail_ == 0 ? capacity_ - 1 : tail_ - 1; }

  // Copies count elements from position from on into destination, in order.
  void CopyOut(uint32_t from, uint32_t count, T* destination) const {
    if (count == 0) return;
    const uint32_t start = BufferIndex(from);
    const uint32_t first = std::min(count, capacity_ - start);
    std::copy_n(&buffer_[start], first, destination);
    std::copy_n(&buffer_[0], count - first, destination + first);
  }

  // The spare buffer, holding size elements from index 0, becomes the buffer.
  void SwapInSpare(uint32_t size) {
    std::swap(buffer_, spare_);
    head_ = 0;
    tail_ = size == capacity_ ? 0 : size;
    empty_ = size == 0;
  }

  std::unique_ptr<T[]> buffer_;
  std::unique_ptr<T[]> spare_;
  uint32_t capacity_ = 0;
  uint32_t head_ = 0;
  uint32_t tail_ = 0;
  bool empty_ = true;
};
