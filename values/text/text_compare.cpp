/*
 * Three-way comparisons: two texts by byte order, with a null text read as empty, or a text's
 * value, read by StrToNumber or StrToInt, against a number.
 */
#include "values/text/text_compare.h"

#include <cstring>

int32_t StrByteOrder(const char* a, const char* b) {
  // strcmp orders bytes as unsigned values, as text order requires.
  int order = std::strcmp(a ? a : "", b ? b : "");
  // strcmp may return any magnitude; this narrows it to -1, 0 or 1.
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int32_t StrCompare(const DynString& text, const char* other) { return StrByteOrder(text.data, other); }

int32_t StrCompareNumber(const DynString& text, double value) {
  double own = StrToNumber(text);
  if (own < value) return -1;
  if (own > value) return 1;
  return 0;
}

int32_t StrCompareInt(const DynString& text, int32_t value) {
  int32_t own = StrToInt(text);
  if (own < value) return -1;
  if (own > value) return 1;
  return 0;
}
