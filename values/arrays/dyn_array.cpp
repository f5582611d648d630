/*
 * Out-of-line parts of DynArray: the header a dimensioning request gives, the capacity rounding
 * every kind grows by, the two-line bounds report, and the integer and number entry points. Those
 * wrappers choose between growing and exact storage and keep all four dimensions on
 * re-dimensioning. Assignment and filling first dimension the destination, then write the
 * elements.
 */
#include "values/arrays/dyn_array.h"
#include "values/error_codes.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int64_t kLargestCount = INT32_MAX;

// A size of 2 to 4 counts at least 1 in the element count.
int64_t CountFactor(int32_t size) { return size < 1 ? 1 : size; }

void AppendField(char* line, size_t room, int32_t value) {
  size_t used = std::strlen(line);
  std::snprintf(line + used, room - used, "[%4d]", value);
}

template <typename T>
DynArray<T>& AssignWords(DynArray<T>& destination, const DynArray<T>& source) {
  // Dimensioning would clear the elements before they are read.
  if (&destination == &source) return destination;
  ArrayDimension(destination, source.size1, source.size2, source.size3, source.size4, false);
  // Both kinds hold plain words, so a byte copy of count elements is a full copy; dimensioning
  // gave the destination at least that many places.
  if (destination.count > 0) std::memcpy(destination.data, source.data, sizeof(T) * destination.count);
  return destination;
}

template <typename T>
void FillWords(DynArray<T>& array, int32_t n, const T* values) {
  ArrayDimension(array, n, 0, 0, 0, false);
  for (int32_t i = 0; i < n; ++i) ArrayElement(array, i) = values[i];
}

}  // namespace

// Example (3, 2, 0, 0): count 3*2 = 6, stride1 3, stride2 6, stride3 0, dims 2. Checking after
// each factor keeps the product within 64 bits, since neither the running count nor a factor
// exceeds INT32_MAX.
ArrayShape ArrayShapeFor(int32_t size1, int32_t size2, int32_t size3, int32_t size4) {
  const int32_t s1 = size1 < 1 ? 0 : size1;
  int64_t count = s1;
  for (int32_t size : {size2, size3, size4}) {
    count *= CountFactor(size);
    if (count > kLargestCount) ValueFail(kErrorOutOfMemory);
  }
  ArrayShape shape{};
  shape.size1 = s1;
  shape.size2 = size2;
  shape.size3 = size3;
  shape.size4 = size4;
  // Strides of sizes below 0 may leave the 32-bit range; no access ever uses
  // them, since no index is admitted for such a dimension.
  const int64_t stride2 = int64_t{s1} * size2;
  shape.stride1 = s1;
  shape.stride2 = static_cast<int32_t>(stride2);
  shape.stride3 = static_cast<int32_t>(int64_t{shape.stride2} * size3);
  shape.count = static_cast<int32_t>(count);
  // The highest dimension with a nonzero size, negative sizes included; no first-dimension
  // elements and no other sizes give 0.
  shape.dims = size4 != 0 ? 4 : size3 != 0 ? 3 : size2 != 0 ? 2 : s1 > 0 ? 1 : 0;
  return shape;
}

int32_t ArrayGrownCapacity(int32_t count, int32_t step) {
  // The mask rounds down only for a power-of-two step, as 8 and 64 are. Count 70, step 64: 64 + 64
  // = 128. Count 64 also gives 128 and count 0 gives 64, so at least one place is always free
  // beyond count.
  const int64_t capacity = (int64_t{count} & ~int64_t{step - 1}) + step;
  if (capacity > kLargestCount) ValueFail(kErrorOutOfMemory);
  return static_cast<int32_t>(capacity);
}

void ArrayWriteBoundsReport(const int32_t sizes[4], const int32_t indexes[4], int shownDims) {
  char sizesLine[96] = "bounds: ";
  char accessLine[96] = "access: ";
  for (int d = 0; d < shownDims; ++d) {
    // The first size is always shown; the report stops at the first later dimension not in use.
    if (d > 0 && sizes[d] <= 0) break;
    AppendField(sizesLine, sizeof sizesLine, sizes[d]);
    AppendField(accessLine, sizeof accessLine, indexes[d]);
  }
  std::strcat(sizesLine, "\n");
  std::strcat(accessLine, "\n");
  ValueDebugWrite(sizesLine);
  ValueDebugWrite(accessLine);
  std::fputs(sizesLine, stderr);
  std::fputs(accessLine, stderr);
  std::fflush(stderr);
}

void ArrayDimInt(DynArray<int32_t>& array, int32_t size1, int32_t size2, int32_t size3, int32_t size4) {
  ArrayDimension(array, size1, size2, size3, size4, false);
}

void ArrayDimNum(DynArray<double>& array, int32_t size1, int32_t size2, int32_t size3, int32_t size4) {
  ArrayDimension(array, size1, size2, size3, size4, false);
}

void ArrayDimIntExact(DynArray<int32_t>& array, int32_t size1, int32_t size2, int32_t size3, int32_t size4) {
  ArrayDimension(array, size1, size2, size3, size4, true);
}

void ArrayDimNumExact(DynArray<double>& array, int32_t size1, int32_t size2, int32_t size3, int32_t size4) {
  ArrayDimension(array, size1, size2, size3, size4, true);
}

DynArray<int32_t>& ArrayAssignInt(DynArray<int32_t>& destination, const DynArray<int32_t>& source) {
  return AssignWords(destination, source);
}

DynArray<double>& ArrayAssignNum(DynArray<double>& destination, const DynArray<double>& source) {
  return AssignWords(destination, source);
}

void ArrayFillInt(DynArray<int32_t>& array, int32_t n, const int32_t* values) { FillWords(array, n, values); }

void ArrayFillNum(DynArray<double>& array, int32_t n, const double* values) { FillWords(array, n, values); }

void ArrayRedimInt(DynArray<int32_t>& array, int32_t size1, int32_t size2, int32_t size3, int32_t size4) {
  ArrayRedimension(array, size1, size2, size3, size4, 4);
}

void ArrayRedimNum(DynArray<double>& array, int32_t size1, int32_t size2, int32_t size3, int32_t size4) {
  ArrayRedimension(array, size1, size2, size3, size4, 4);
}
