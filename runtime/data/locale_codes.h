// The two-letter code of a user-interface language, by its 16-bit language
// identifier.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Lower case; "us" for an identifier the table does not hold.
DynString LocaleCode(uint16_t language);
