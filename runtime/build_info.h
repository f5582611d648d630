// What the build fixes in the program: when it was compiled, an id of the
// machine that built it, and the project's version.
#pragma once

#include "values/text/dyn_string.h"

// The compile date ("Sep 21 2016": month, day padded with a space, year),
// "-", and the time ("18:05:05").
DynString BuildStamp();
// 8 lower-case hexadecimal digits that name the build machine.
DynString BuildHostId();
// The project's version, three digits, a point, three digits.
DynString ProjectVersion();
