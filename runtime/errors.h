// Error codes and the last-error record. The engine reports failures as codes;
// whether one is fatal is the caller's decision (it then calls EngineEnd).
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Records code (with the current line) and prints "error: <hex>\n" to standard
// output. Code 0 records and prints nothing. Returns the code; never ends the program.
int32_t ErrorReport(int32_t code);
// Sets the last error to 0.
void ErrorClear();
// "%.4d %s": the last code and its text, e.g. "0003 no such file".
DynString ErrorLastText();
