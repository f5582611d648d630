// Splitting a text at delimiter bytes into a text array.
#pragma once
#include <cstdint>

#include "values/arrays/dyn_array.h"
#include "values/text/dyn_string.h"

// Empties the array (its storage stays) and appends the parts of text between
// bytes of the delimiter set, which is read as a zero-terminated text. The text
// ends at its first 0 byte. A delimiter at the very end adds no empty part;
// with dropEmpty no empty part is added at all. Returns the number of parts.
// Not re-entrant: it works in static scratch texts.
int32_t StrSplit(const DynString& text, DynArray<DynString>& array, const DynString& delimiters, bool dropEmpty);
