// Searching texts and replacing within them. A zero-terminated text is measured
// up to its first 0 byte (null is the empty text), a DynString by its stored
// length. Searching is Boyer-Moore-Horspool over bytes.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Offset of the first occurrence of the pattern in the range, or -1; an empty
// pattern or a null range or pattern is never found.
int32_t ByteSearch(const char* range, uint32_t rangeLength, const char* pattern, uint32_t patternLength);

// First index at or after start where find occurs, or -1. A negative start
// searches from 0; an empty find text gives -1.
int32_t StrFind(const DynString& text, const DynString& find, int32_t start);
int32_t StrFind(const DynString& text, const char* find, int32_t start);
int32_t StrFind(const char* text, const DynString& find, int32_t start);
int32_t StrFind(const char* text, const char* find, int32_t start);

// Greatest index at or below start where find occurs (occurrences may overlap),
// or -1. A negative start allows every index that leaves room for find.
int32_t StrFindReverse(const DynString& text, const DynString& find, int32_t start);
int32_t StrFindReverse(const DynString& text, const char* find, int32_t start);
int32_t StrFindReverse(const char* text, const DynString& find, int32_t start);
int32_t StrFindReverse(const char* text, const char* find, int32_t start);

// First byte of the zero-terminated text that is (is not) in the zero-terminated
// set, or null when there is none. An empty set holds nothing.
const char* StrFindFirstOf(const char* text, const char* set);
const char* StrFindFirstNotOf(const char* text, const char* set);

// Every occurrence of find, left to right, replaced; the replacement itself is
// never searched again. An empty find text gives a copy.
DynString StrReplace(const DynString& text, const DynString& find, const DynString& replacement);
