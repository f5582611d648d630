// DynArray: the system's one array value, up to four dimensions over storage of
// one element kind (integers, numbers, bytes, texts or a game type). Element
// (i, j, k, l) lies at data[i + j*stride1 + k*stride2 + l*stride3], the first
// index running fastest. Every access is checked; a negative first index counts
// from the end once, and any other index outside its size ends the program with
// the two-line bounds report and error 9. An all-zero header is an empty array.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "values/error_codes.h"
#include "values/text/dyn_string.h"
#include "values/text/number_text.h"
#include "values/value_failure.h"

template <typename T>
struct DynArray {
  T* data = nullptr;
  int32_t stride1 = 0;
  int32_t stride2 = 0;
  int32_t stride3 = 0;
  int32_t size1 = 0;
  int32_t size2 = 0;  // 0: dimension not in use
  int32_t size3 = 0;
  int32_t size4 = 0;
  int32_t count = 0;
  int32_t dims = 0;
  int32_t capacity = 0;

  DynArray() = default;
  DynArray(const DynArray&) = delete;
  DynArray& operator=(const DynArray&) = delete;
  ~DynArray();

  T& operator()(int32_t i);
  T& operator()(int32_t i, int32_t j);
  T& operator()(int32_t i, int32_t j, int32_t k);
  T& operator()(int32_t i, int32_t j, int32_t k, int32_t l);
};

// How each element kind grows, resets, copies, moves and reports: integer and
// number storage grows in steps of 8, the other kinds in steps of 64; integer
// and game-type arrays report two dimensions at most, the others four.
// Relocatable kinds may change address as bytes (their storage is resized with
// realloc): numbers, bytes, and texts, which hold no pointer to themselves (an
// empty text points at the shared empty buffer, which stays where it is).
// Game-type objects carry their table pointer and are copied field by field.
template <typename T>
struct ArrayElementKind {
  static constexpr int32_t kGrowStep = 64;
  static constexpr bool kFourIndexReport = false;
  static constexpr bool kStorageWhenEmpty = false;
  static constexpr bool kRelocatable = false;
  static void Reset(T& element) { element = T(); }  // fields only; the table pointer stays
  static void Copy(T& destination, const T& source) { destination = source; }
  static void Move(T& destination, T& source) { destination = source; }
};

template <>
struct ArrayElementKind<int32_t> {
  static constexpr int32_t kGrowStep = 8;
  static constexpr bool kFourIndexReport = false;
  static constexpr bool kStorageWhenEmpty = true;
  static constexpr bool kRelocatable = true;
  static void Reset(int32_t& element) { element = 0; }
  static void Copy(int32_t& destination, int32_t source) { destination = source; }
  static void Move(int32_t& destination, int32_t source) { destination = source; }
};

template <>
struct ArrayElementKind<double> {
  static constexpr int32_t kGrowStep = 8;
  static constexpr bool kFourIndexReport = true;
  static constexpr bool kStorageWhenEmpty = true;
  static constexpr bool kRelocatable = true;
  static void Reset(double& element) { element = 0; }
  static void Copy(double& destination, double source) { destination = source; }
  static void Move(double& destination, double source) { destination = source; }
};

template <>
struct ArrayElementKind<uint8_t> {
  static constexpr int32_t kGrowStep = 64;
  static constexpr bool kFourIndexReport = true;
  static constexpr bool kStorageWhenEmpty = false;
  static constexpr bool kRelocatable = true;
  static void Reset(uint8_t& element) { element = 0; }
  static void Copy(uint8_t& destination, uint8_t source) { destination = source; }
  static void Move(uint8_t& destination, uint8_t source) { destination = source; }
};

template <>
struct ArrayElementKind<DynString> {
  static constexpr int32_t kGrowStep = 64;
  static constexpr bool kFourIndexReport = true;
  static constexpr bool kStorageWhenEmpty = false;
  static constexpr bool kRelocatable = true;
  // An element reset on reuse keeps its buffer.
  static void Reset(DynString& element) { StrAssign(element, DynString()); }
  static void Copy(DynString& destination, const DynString& source) { StrAssign(destination, source); }
  // The buffer changes hands; the source is left empty, owning nothing.
  static void Move(DynString& destination, DynString& source) { destination = std::move(source); }
};

// A number used as an index is truncated toward zero; NaN and numbers outside
// the 32-bit range give the smallest integer, which no bounds check admits.
inline int32_t ArrayIndex(double index) { return NumberToInt32(index); }

// Writes the two report lines ("bounds: " with the sizes, "access: " with the
// indexes) to an attached debugger and then to standard error. shownDims is 2
// for the two-index form and 4 for the four-index form.
void ArrayWriteBoundsReport(const int32_t sizes[4], const int32_t indexes[4], int shownDims);

template <typename T>
void ArrayReportBounds(const DynArray<T>& array, int32_t i, int32_t j, int32_t k, int32_t l) {
  const int32_t sizes[4] = {array.size1, array.size2, array.size3, array.size4};
  const int32_t indexes[4] = {i, j, k, l};
  ArrayWriteBoundsReport(sizes, indexes, ArrayElementKind<T>::kFourIndexReport ? 4 : 2);
}

// The failure path of every access: the report, then error 9 and the end.
template <typename T>
[[noreturn, gnu::cold, gnu::noinline]] void ArrayFailBounds(const DynArray<T>& array, int32_t i, int32_t j,
                                                            int32_t k, int32_t l) {
  ArrayReportBounds(array, i, j, k, l);
  ValueFail(kErrorOutOfBounds);
}

// A further index is admitted below its size; a dimension of size 0 (not in
// use) admits only index 0.
inline bool ArrayIndexAdmitted(int32_t index, int32_t size) {
  return (index >= 0 && index < size) || (index == 0 && size == 0);
}

template <typename T>
inline bool ArrayFirstIndexValid(const DynArray<T>& array, int32_t& i) {
  if (i < 0) i += array.size1;
  return array.data != nullptr && i >= 0 && i < array.size1;
}

template <typename T>
inline T& ArrayElement(DynArray<T>& array, int32_t i) {
  if (!ArrayFirstIndexValid(array, i)) ArrayFailBounds(array, i, 0, 0, 0);
  return array.data[i];
}

template <typename T>
inline T& ArrayElement(DynArray<T>& array, int32_t i, int32_t j) {
  if (!ArrayFirstIndexValid(array, i) || !ArrayIndexAdmitted(j, array.size2)) ArrayFailBounds(array, i, j, 0, 0);
  return array.data[i + ptrdiff_t{j} * array.stride1];
}

template <typename T>
inline T& ArrayElement(DynArray<T>& array, int32_t i, int32_t j, int32_t k) {
  if (!ArrayFirstIndexValid(array, i) || !ArrayIndexAdmitted(j, array.size2) || !ArrayIndexAdmitted(k, array.size3))
    ArrayFailBounds(array, i, j, k, 0);
  return array.data[i + ptrdiff_t{j} * array.stride1 + ptrdiff_t{k} * array.stride2];
}

template <typename T>
inline T& ArrayElement(DynArray<T>& array, int32_t i, int32_t j, int32_t k, int32_t l) {
  if (!ArrayFirstIndexValid(array, i) || !ArrayIndexAdmitted(j, array.size2) || !ArrayIndexAdmitted(k, array.size3) ||
      !ArrayIndexAdmitted(l, array.size4))
    ArrayFailBounds(array, i, j, k, l);
  return array.data[i + ptrdiff_t{j} * array.stride1 + ptrdiff_t{k} * array.stride2 + ptrdiff_t{l} * array.stride3];
}

template <typename T>
T& DynArray<T>::operator()(int32_t i) {
  return ArrayElement(*this, i);
}
template <typename T>
T& DynArray<T>::operator()(int32_t i, int32_t j) {
  return ArrayElement(*this, i, j);
}
template <typename T>
T& DynArray<T>::operator()(int32_t i, int32_t j, int32_t k) {
  return ArrayElement(*this, i, j, k);
}
template <typename T>
T& DynArray<T>::operator()(int32_t i, int32_t j, int32_t k, int32_t l) {
  return ArrayElement(*this, i, j, k, l);
}

// Size query: k = 0..3 gives size1..size4, any other k 0.
template <typename T>
int32_t ArrayDimSize(const DynArray<T>& array, int32_t k) {
  switch (k) {
    case 0: return array.size1;
    case 1: return array.size2;
    case 2: return array.size3;
    case 3: return array.size4;
    default: return 0;
  }
}

// The header a dimensioning request gives: size1 below 1 counts as 0, sizes 2
// to 4 count at least 1 in the element count. The count is computed in 64 bits;
// one beyond the 32-bit range cannot be stored (error 7, then the end).
struct ArrayShape {
  int32_t size1, size2, size3, size4;
  int32_t stride1, stride2, stride3;
  int32_t count, dims;
};
ArrayShape ArrayShapeFor(int32_t size1, int32_t size2, int32_t size3, int32_t size4);

// Storage for count elements: (count rounded down to a multiple of step) + step.
int32_t ArrayGrownCapacity(int32_t count, int32_t step);

template <typename T>
void ArraySetShape(DynArray<T>& array, const ArrayShape& shape) {
  array.stride1 = shape.stride1;
  array.stride2 = shape.stride2;
  array.stride3 = shape.stride3;
  array.size1 = shape.size1;
  array.size2 = shape.size2;
  array.size3 = shape.size3;
  array.size4 = shape.size4;
  array.count = shape.count;
  array.dims = shape.dims;
}

// Every field but data and capacity becomes 0; the storage stays, out of reach.
template <typename T>
void ArrayClearShape(DynArray<T>& array) {
  ArraySetShape(array, ArrayShape{});
}

// Elements [from, to) of storage made new (0, the empty text) or ended
// (a text's buffer is released); relocatable kinds only.
template <typename T>
void ArrayMakeNew(T* storage, int32_t from, int32_t to) {
  for (int32_t n = from; n < to; ++n) new (storage + n) T();
}
template <typename T>
void ArrayEndElements(T* storage, int32_t from, int32_t to) {
  for (int32_t n = from; n < to; ++n) storage[n].~T();
}

// Bytes of a malloc block for capacity elements; at least one element's worth,
// so that empty storage still has an address.
template <typename T>
size_t ArrayStorageBytes(int32_t capacity) {
  return sizeof(T) * static_cast<size_t>(capacity > 0 ? capacity : 1);
}

// New storage with every element made new (0, the empty text, a default object).
template <typename T>
T* ArrayAllocate(int32_t capacity) {
  T* storage;
  if constexpr (ArrayElementKind<T>::kRelocatable) {
    storage = static_cast<T*>(std::malloc(ArrayStorageBytes<T>(capacity)));
    if (!storage) ValueFail(kErrorOutOfMemory);
    ArrayMakeNew(storage, 0, capacity);
  } else {
    storage = new (std::nothrow) T[static_cast<size_t>(capacity)]();
    if (!storage) ValueFail(kErrorOutOfMemory);
  }
  return storage;
}

// Releases storage of capacity elements and every element it owns.
template <typename T>
void ArrayFreeStorage(T* storage, int32_t capacity) {
  if constexpr (ArrayElementKind<T>::kRelocatable) {
    if (!storage) return;
    ArrayEndElements(storage, 0, capacity);
    std::free(static_cast<void*>(storage));
  } else {
    delete[] storage;
  }
}

// Resizes the storage of a relocatable kind to capacity elements in place
// where the allocator can (realloc), keeping elements 0 to kept - 1 at their
// indexes; every other element of the resized storage is new, as in storage
// just allocated. Elements past kept are ended before the block moves.
template <typename T>
void ArrayResizeStorage(DynArray<T>& array, int32_t kept, int32_t capacity) {
  static_assert(ArrayElementKind<T>::kRelocatable, "game-type objects are copied, never relocated");
  ArrayEndElements(array.data, kept, array.capacity);
  void* resized = std::realloc(static_cast<void*>(array.data), ArrayStorageBytes<T>(capacity));
  if (!resized) ValueFail(kErrorOutOfMemory);
  array.data = static_cast<T*>(resized);
  ArrayMakeNew(array.data, kept, capacity);
  array.capacity = capacity;
}

// Exchanges every field of two headers (storage included).
template <typename T>
void ArraySwapHeaders(DynArray<T>& a, DynArray<T>& b) {
  std::swap(a.data, b.data);
  std::swap(a.stride1, b.stride1);
  std::swap(a.stride2, b.stride2);
  std::swap(a.stride3, b.stride3);
  std::swap(a.size1, b.size1);
  std::swap(a.size2, b.size2);
  std::swap(a.size3, b.size3);
  std::swap(a.size4, b.size4);
  std::swap(a.count, b.count);
  std::swap(a.dims, b.dims);
  std::swap(a.capacity, b.capacity);
}

// Releases the storage (and every element it owns); the array is empty again.
template <typename T>
void ArrayRelease(DynArray<T>& array) {
  ArrayFreeStorage(array.data, array.capacity);
  array.data = nullptr;
  array.capacity = 0;
  ArrayClearShape(array);
}

template <typename T>
DynArray<T>::~DynArray() {
  ArrayRelease(*this);
}

// Dimensioning, shared by every element kind: new storage when the old one is
// too small or size1 is below 1 (the old contents are lost), else the elements
// in use are reset and the rest keep their values. Integer and number storage
// exists even for no elements; the other kinds then have none. The exact form
// allocates count elements.
template <typename T>
void ArrayDimension(DynArray<T>& array, int32_t size1, int32_t size2, int32_t size3, int32_t size4, bool exact) {
  using Kind = ArrayElementKind<T>;
  const ArrayShape shape = ArrayShapeFor(size1, size2, size3, size4);
  if (array.capacity < shape.count || size1 < 1) {
    int32_t capacity = exact ? shape.count
                       : (shape.count == 0 && !Kind::kStorageWhenEmpty) ? 0
                                                                         : ArrayGrownCapacity(shape.count, Kind::kGrowStep);
    ArrayFreeStorage(array.data, array.capacity);
    array.data = nullptr;
    array.capacity = 0;
    if (capacity >= 1 || exact) {
      array.data = ArrayAllocate<T>(capacity);
      array.capacity = capacity;
    }
  } else {
    for (int32_t n = 0; n < shape.count; ++n) Kind::Reset(array.data[n]);
  }
  ArraySetShape(array, shape);
}

// How many values of an index a copying loop takes for an overlap m: 0..m-1,
// only 0 when the dimension is not in use, none when the overlap is negative.
inline int32_t ArrayOverlapSteps(int32_t m) { return m == 0 ? 1 : (m < 0 ? 0 : m); }
inline int32_t ArraySmallerSize(int32_t a, int32_t b) { return a < b ? a : b; }

inline bool ArrayOneDimensional(int32_t size2, int32_t size3, int32_t size4) {
  return size2 == 0 && size3 == 0 && size4 == 0;
}

// Re-dimensioning that keeps the contents: size1 below 1 only clears the header
// (storage and elements stay); otherwise the array gets storage as a new array
// dimensioned to the request, and the overlap of old and new sizes is moved
// across (texts change hands, never copied), in keptDims dimensions (4 for
// integer and number arrays, 2 for the other kinds, whose elements with a third
// or fourth index above 0 start new). A one-dimensional array of a relocatable
// kind staying one-dimensional keeps every element at its index, so its
// storage is resized in place instead: appending one element at a time then
// costs linear time, not a move of everything once per step.
template <typename T>
void ArrayRedimension(DynArray<T>& array, int32_t size1, int32_t size2, int32_t size3, int32_t size4, int keptDims) {
  using Kind = ArrayElementKind<T>;
  if (size1 < 1) {
    ArrayClearShape(array);
    return;
  }
  if constexpr (Kind::kRelocatable) {
    if (ArrayOneDimensional(array.size2, array.size3, array.size4) && ArrayOneDimensional(size2, size3, size4)) {
      const ArrayShape shape = ArrayShapeFor(size1, 0, 0, 0);
      ArrayResizeStorage(array, ArraySmallerSize(array.size1, shape.size1),
                         ArrayGrownCapacity(shape.count, Kind::kGrowStep));
      ArraySetShape(array, shape);
      return;
    }
  }
  DynArray<T> fresh;
  ArrayDimension(fresh, size1, size2, size3, size4, false);
  const int32_t m1 = ArraySmallerSize(array.size1, fresh.size1);
  const int32_t n2 = ArrayOverlapSteps(ArraySmallerSize(array.size2, fresh.size2));
  const int32_t n3 = keptDims == 4 ? ArrayOverlapSteps(ArraySmallerSize(array.size3, fresh.size3)) : 1;
  const int32_t n4 = keptDims == 4 ? ArrayOverlapSteps(ArraySmallerSize(array.size4, fresh.size4)) : 1;
  for (int32_t i = 0; i < m1; ++i)
    for (int32_t j = 0; j < n2; ++j)
      for (int32_t k = 0; k < n3; ++k)
        for (int32_t l = 0; l < n4; ++l) {
          if (keptDims == 4)
            Kind::Move(ArrayElement(fresh, i, j, k, l), ArrayElement(array, i, j, k, l));
          else
            Kind::Move(ArrayElement(fresh, i, j), ArrayElement(array, i, j));
        }
  ArraySwapHeaders(array, fresh);  // fresh now holds the old storage and releases it
}

// Integer and number arrays: dimensioning (every element in use becomes 0),
// assignment, filling from a list, re-dimensioning that keeps the contents.
void ArrayDimInt(DynArray<int32_t>& array, int32_t size1, int32_t size2 = 0, int32_t size3 = 0, int32_t size4 = 0);
void ArrayDimNum(DynArray<double>& array, int32_t size1, int32_t size2 = 0, int32_t size3 = 0, int32_t size4 = 0);
void ArrayDimIntExact(DynArray<int32_t>& array, int32_t size1, int32_t size2 = 0, int32_t size3 = 0,
                      int32_t size4 = 0);
void ArrayDimNumExact(DynArray<double>& array, int32_t size1, int32_t size2 = 0, int32_t size3 = 0,
                      int32_t size4 = 0);
DynArray<int32_t>& ArrayAssignInt(DynArray<int32_t>& destination, const DynArray<int32_t>& source);
DynArray<double>& ArrayAssignNum(DynArray<double>& destination, const DynArray<double>& source);
void ArrayFillInt(DynArray<int32_t>& array, int32_t n, const int32_t* values);
void ArrayFillNum(DynArray<double>& array, int32_t n, const double* values);
void ArrayRedimInt(DynArray<int32_t>& array, int32_t size1, int32_t size2 = 0, int32_t size3 = 0, int32_t size4 = 0);
void ArrayRedimNum(DynArray<double>& array, int32_t size1, int32_t size2 = 0, int32_t size3 = 0, int32_t size4 = 0);
