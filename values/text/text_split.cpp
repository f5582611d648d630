#include "values/text/text_split.h"

#include <cstring>

#include "values/arrays/array_ops.h"
#include "values/error_codes.h"
#include "values/text/byte_set.h"
#include "values/text/static_text.h"

namespace {

// Calls part(from, to) for each part of [p, end) in order.
template <typename Part>
void ForEachPart(const char* p, const char* end, const ByteSet& isDelimiter, bool dropEmpty, Part&& part) {
  while (p < end) {
    if (dropEmpty) {
      const char* q = p;
      while (q < end && isDelimiter.Contains(*q)) ++q;
      if (q < end) p = q;  // only delimiters left: p stays, and each is consumed below
    }
    const char* d = p;
    while (d < end && !isDelimiter.Contains(*d)) ++d;
    if (d == end) break;
    if (!(d == p && dropEmpty)) part(p, d);
    p = d + 1;
  }
  if (p < end) part(p, end);
}

// Appending n elements one by one to an emptied array moves its storage
// whenever fewer than two places are free. Only the last move matters for the
// result: it gives the final storage, capacity and strides. Returns the size1
// that move re-dimensions to, or 0 when every append fits the storage there is.
int32_t LastGrowth(int32_t capacity, int64_t n) {
  int32_t last = 0;
  for (int64_t size = 0; size < n; ++size) {
    if (int64_t{capacity} > size + 1) continue;
    if (size + 1 > INT32_MAX) ValueFail(kErrorOutOfMemory);
    last = static_cast<int32_t>(size + 1);
    capacity = ArrayGrownCapacity(last, ArrayElementKind<DynString>::kGrowStep);
  }
  return last;
}

}  // namespace

int32_t StrSplit(const DynString& text, DynArray<DynString>& array, const DynString& delimiters, bool dropEmpty) {
  static StaticText workingCopy;
  static StaticText part;
  DynString& work = workingCopy.Get();
  DynString& piece = part.Get();
  StrAssign(work, text);
  ArrayClearShape(array);
  const ByteSet isDelimiter = ByteSet::FromCStr(delimiters.data);
  const char* const start = work.data;
  const char* const end = start + std::strlen(start);

  // The array ends as appending each part would leave it, but its storage is
  // made once instead of moving (and copying every text) every 64 parts.
  int64_t parts = 0;
  ForEachPart(start, end, isDelimiter, dropEmpty, [&](const char*, const char*) { ++parts; });
  int32_t grownTo = LastGrowth(array.capacity, parts);
  if (grownTo > 0) ArrayRedim(array, grownTo, 0, 0, 0);

  int32_t index = 0;
  ForEachPart(start, end, isDelimiter, dropEmpty, [&](const char* from, const char* to) {
    piece.length = 0;
    if (piece.capacity > 0) piece.data[0] = 0;
    StrAppendBytes(piece, from, static_cast<uint32_t>(to - from));
    if (index < grownTo)
      StrAssign(ArrayElement(array, index), piece);
    else
      ArrayPush(array, piece);
    ++index;
  });
  return ArrayDimSize(array, 0);
}
