// GrowArray: the growable array of the whole system (INI documents, folder
// listings, input queues, vertex batches, object tables). Its storage only
// grows: room for n elements is kept when the capacity is above n, else the
// capacity becomes the first allocation when n is not above it, otherwise
// growStep * (n / growStep + 1). Every slot of new storage holds a constructed
// element; the elements in use are moved over in index order (an element type
// without a move of its own is copied), and the old ones are then destroyed
// from the last to the first. Moving matters for elements that own names of
// outside objects (GL buffers and textures): a copy followed by destroying the
// original would give those names up while the copy still holds them; and for
// elements that own storage, which a move hands over instead of copying.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "values/error_codes.h"
#include "values/value_failure.h"

template <typename T>
struct GrowArray {
  T* data = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
  int32_t growStep = 128;
  int32_t firstAllocation = 512;

  GrowArray() = default;
  GrowArray(int32_t step, int32_t first) : growStep(step), firstAllocation(first) {}
  // A copy is new storage (step 128, first allocation 512) reserved for the
  // source's capacity and filled with copies of its elements; it then takes
  // the source's grow step and first allocation.
  GrowArray(const GrowArray& other) { *this = other; }
  GrowArray& operator=(const GrowArray& other) {
    if (this == &other) return *this;
    Clear(true);
    growStep = 128;
    firstAllocation = 512;
    Reserve(other.capacity);
    for (int32_t i = 0; i < other.count; ++i) data[i] = other.data[i];
    count = other.count;
    growStep = other.growStep;
    firstAllocation = other.firstAllocation;
    return *this;
  }
  // A move takes the storage over and leaves the source empty.
  GrowArray(GrowArray&& other) noexcept { *this = std::move(other); }
  GrowArray& operator=(GrowArray&& other) noexcept {
    if (this == &other) return *this;
    delete[] data;
    data = other.data;
    count = other.count;
    capacity = other.capacity;
    growStep = other.growStep;
    firstAllocation = other.firstAllocation;
    other.data = nullptr;
    other.count = 0;
    other.capacity = 0;
    return *this;
  }
  ~GrowArray() { delete[] data; }

  T& operator[](int32_t i) { return data[i]; }
  const T& operator[](int32_t i) const { return data[i]; }

  // Room for n elements; a size past the 32-bit range is an allocation failure.
  bool Reserve(int32_t n) {
    if (!TryReserve(n)) ValueFail(kErrorOutOfMemory);
    return true;
  }
  // Reserve for sizes that come from outside (a file's counts): an allocation
  // that fails is reported as false, and the array stays as it was.
  bool TryReserve(int32_t n) {
    if (capacity > n) return true;
    int64_t grown = n <= firstAllocation ? int64_t(firstAllocation)
                                         : int64_t(growStep) * (int64_t(n) / growStep + 1);
    if (grown > 0x7FFFFFFF || grown <= 0) return false;
    T* fresh = new (std::nothrow) T[std::size_t(grown)];
    if (!fresh) return false;
    for (int32_t i = 0; i < count; ++i) fresh[i] = std::move(data[i]);
    delete[] data;
    data = fresh;
    capacity = int32_t(grown);
    return true;
  }

  T& Append(const T& element) {
    if (capacity <= count) {
      // The element may live in this array: copy it before the storage moves.
      T copy = element;
      Reserve(count + 1);
      data[count] = copy;
    } else {
      data[count] = element;
    }
    return data[count++];
  }
  T& Append(T&& element) {
    if (capacity <= count) {
      T moved = std::move(element);
      Reserve(count + 1);
      data[count] = std::move(moved);
    } else {
      data[count] = std::move(element);
    }
    return data[count++];
  }
  // The 3D library's name for Append.
  T& Push(const T& element) { return Append(element); }

  // Exchanges the storage, counts and growth settings of two arrays.
  void Swap(GrowArray& other) {
    std::swap(data, other.data);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
    std::swap(growStep, other.growStep);
    std::swap(firstAllocation, other.firstAllocation);
  }

  // Ends the use of every element; with freeStorage the storage goes too.
  void Clear(bool freeStorage) {
    if (freeStorage) {
      delete[] data;
      data = nullptr;
      capacity = 0;
    } else {
      for (int32_t i = count - 1; i >= 0; --i) data[i] = T();
    }
    count = 0;
  }
};
