// Operations on arrays of texts, bytes and game-type objects: dimensioning,
// re-dimensioning that keeps the first two dimensions, appending and removing
// elements. Storage of these kinds grows in steps of 64 elements and an array
// of no elements has no storage.
#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>

#include "values/arrays/dyn_array.h"
#include "values/arrays/user_type.h"
#include "values/error_codes.h"

template <typename T>
void ArrayDim(DynArray<T>& array, int32_t size1, int32_t size2 = 0, int32_t size3 = 0, int32_t size4 = 0) {
  static_assert(ArrayElementKind<T>::kGrowStep == 64, "integer and number arrays use ArrayDimInt / ArrayDimNum");
  ArrayDimension(array, size1, size2, size3, size4, false);
}

template <typename T>
void ArrayRedim(DynArray<T>& array, int32_t size1, int32_t size2 = 0, int32_t size3 = 0, int32_t size4 = 0) {
  static_assert(ArrayElementKind<T>::kGrowStep == 64, "integer and number arrays use ArrayRedimInt / ArrayRedimNum");
  ArrayRedimension(array, size1, size2, size3, size4, 2);
}

// Copies every field of a game-type object; the table pointer stays.
template <typename T>
void ArrayCopyElement(T& destination, const T& source) {
  static_assert(std::is_base_of_v<__VANTREL__::UserType, T>, "game types only");
  ArrayElementKind<T>::Copy(destination, source);
}

// Whether value lies in the array's storage (any place of its capacity).
template <typename T>
bool ArrayStorageHolds(const DynArray<T>& array, const T& value) {
  const std::less<const T*> before;
  return array.data && !before(&value, array.data) && before(&value, array.data + array.capacity);
}

// Appends one element to a one-dimensional array (error 8 and the end for more
// dimensions). The storage is kept while at least two places are free; else the
// array is re-dimensioned one larger.
template <typename T>
void ArrayPush(DynArray<T>& array, const T& value) {
  using Kind = ArrayElementKind<T>;
  if (array.size2 != 0) ValueFail(kErrorPushOnMultiDim);
  if (int64_t{array.capacity} > int64_t{array.size1} + 1) {
    ++array.size1;
    ++array.count;
    Kind::Copy(ArrayElement(array, array.size1 - 1), value);
    return;
  }
  if (array.size1 == INT32_MAX) ValueFail(kErrorOutOfMemory);
  if (ArrayStorageHolds(array, value)) {
    // An element of this very array: taken out before the storage moves.
    T held;
    Kind::Copy(held, value);
    ArrayRedim(array, array.size1 + 1, 0, 0, 0);
    Kind::Move(ArrayElement(array, array.size1 - 1), held);
    return;
  }
  ArrayRedim(array, array.size1 + 1, 0, 0, 0);
  Kind::Copy(ArrayElement(array, array.size1 - 1), value);
}

// Row r := row source for every second, third and fourth index, each element
// through the checked access.
template <typename T>
void ArrayMoveRow(DynArray<T>& array, int32_t r, int32_t source, void (*copy)(T&, const T&)) {
  const int32_t n2 = ArrayOverlapSteps(array.size2);
  if (array.size3 <= 0 && array.size4 <= 0) {
    for (int32_t j = 0; j < n2; ++j) copy(ArrayElement(array, r, j), ArrayElement(array, source, j));
    return;
  }
  const int32_t n3 = array.size3 > 0 ? array.size3 : 1;
  const int32_t n4 = array.size4 > 0 ? array.size4 : 1;
  for (int32_t j = 0; j < n2; ++j)
    for (int32_t k = 0; k < n3; ++k)
      for (int32_t l = 0; l < n4; ++l)
        copy(ArrayElement(array, r, j, k, l), ArrayElement(array, source, j, k, l));
}

// Removes element (or row) i of a game-type array; a negative i counts from
// the end. Later rows move down by one; size1 and count drop by one while the
// strides, the capacity and the old last row's storage stay as they are.
template <typename T>
void ArrayDelete(DynArray<T>& array, int32_t i) {
  if (i < 0) i += array.size1;
  if (i < 0 || i >= array.size1) ArrayFailBounds(array, i, 0, 0, 0);
  if (array.size2 == 0) {
    for (int32_t p = i + 1; p < array.size1; ++p) ArrayCopyElement(ArrayElement(array, p - 1), ArrayElement(array, p));
  } else {
    for (int32_t r = i; r < array.size1 - 1; ++r) ArrayMoveRow(array, r, r + 1, &ArrayCopyElement<T>);
  }
  --array.size1;
  --array.count;
}
