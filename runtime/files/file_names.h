// Comparing and matching file names: the case-insensitive byte comparison the
// INI document, the packed archive and the folder listing share, and the
// folder listing's wildcard patterns.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Compares up to the first 0 byte with ASCII capitals taken as lower case;
// below 0, 0 or above 0 (the difference of the first unequal bytes, unsigned).
int32_t NameCompareNoCase(const char* a, const char* b);

// "*" stands for any run of characters (none included); every other character
// stands for itself, ASCII letters without regard to case. "*" and "*.*"
// match every name, also one without a ".".
bool WildcardMatch(const char* pattern, const char* name);

// NameCompareNoCase of the two texts as a number.
double FileNameCompare(const DynString& a, const DynString& b);

// The name made absolute against the current folder, "/" separators; the
// saved documents are written back there whatever the current folder is then.
DynString PathAbsolute(const char* name);

// Every "\" becomes "/" in the text's own bytes, up to its first 0 byte.
void PathToSlashes(DynString& text);
