#include "values/arrays/array_sort.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

class TextRangeSorter {
 public:
  TextRangeSorter(DynString* texts, ArraySortCompareFunction compare) : texts_(texts), compare_(compare) {}

  // The two part-ranges of a pass are disjoint, so sorting them in either
  // order gives the same result: the shorter one recurses and the longer one
  // loops, which keeps the depth logarithmic even for a range already in order.
  void Sort(ptrdiff_t lo, ptrdiff_t hi) {
    while (lo < hi) {
      ptrdiff_t i = lo;
      ptrdiff_t j = hi;
      Partition(i, j, hi);
      const bool left = j > lo;
      const bool right = i < hi;
      if (left && right) {
        if (j - lo < hi - i) {
          Sort(lo, j);
          lo = i;
        } else {
          Sort(i, hi);
          hi = j;
        }
      } else if (left) {
        hi = j;
      } else if (right) {
        lo = i;
      } else {
        return;
      }
    }
  }

 private:
  int32_t Order(ptrdiff_t x, ptrdiff_t y) const {
    if (compare_) return ArraySortCompare(texts_[x], texts_[y], compare_);
    return std::strcmp(texts_[x].data, texts_[y].data);
  }

  // The pivot is whatever text stands at hi at the moment of each comparison.
  // Both scans stop at hi: the pivot never sorts before or after itself, and
  // the bound keeps a compare function that says otherwise inside the range.
  void Partition(ptrdiff_t& i, ptrdiff_t& j, ptrdiff_t hi) {
    do {
      while (i < hi && Order(i, hi) < 0) ++i;
      while (j < hi && Order(j, hi) > 0) ++j;
      if (i <= j) {
        ArraySortSwap(texts_[i], texts_[j]);
        ++i;
        --j;
      }
    } while (i <= j);
  }

  DynString* texts_;
  ArraySortCompareFunction compare_;
};

}  // namespace

void ArraySortStr(DynString* first, DynString* last, ArraySortCompareFunction compare) {
  TextRangeSorter(first, compare).Sort(0, last - first);
}

void ArraySortSwap(DynString& a, DynString& b) {
  std::swap(a.data, b.data);
  std::swap(a.capacity, b.capacity);
  std::swap(a.length, b.length);
}

int32_t ArraySortCompare(const DynString& a, const DynString& b, ArraySortCompareFunction compare) {
  const double result = compare(a, b);
  if (std::isnan(result)) return 0;
  if (result >= 2147483647.0) return INT32_MAX;
  if (result <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(result);
}
