// In-place sort of a range of texts (a text array's storage): a quicksort that
// swaps texts without copying their bytes. Without a compare function texts
// order by their bytes as unsigned values up to the first 0 byte.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Below 0: the first text sorts before the second; 0: equal; above 0: after.
using ArraySortCompareFunction = double (*)(const DynString& first, const DynString& second);

// Sorts the texts from *first to *last inclusive (at least one).
void ArraySortStr(DynString* first, DynString* last, ArraySortCompareFunction compare);

// Exchanges two texts field by field.
void ArraySortSwap(DynString& a, DynString& b);

// The compare function's result truncated toward zero; NaN counts as equal and
// results beyond the 32-bit range as its ends.
int32_t ArraySortCompare(const DynString& a, const DynString& b, ArraySortCompareFunction compare);
