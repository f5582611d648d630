// Output for an attached debugger, and the debugging operations offered to the
// program: the source position, the assertion and the break-point hook.
// Without a debugger all output to it is dropped.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Sends text as it is to an attached debugger.
void DebugOutput(const char* text);
// Sends "TX" + text to an attached debugger; no line end is added.
void DebugWrite(const DynString& text);
// Sets the current source number and line (kept in the error record).
void DebugSetPosition(int32_t source, int32_t line);
// A zero value: "Assertion: Value = 0\n" to the debugger, error 21 and the end.
void DebugAssert(int32_t value);
// With a debugger attached: "BP" + number in hexadecimal to it, the program
// unpaused and a window activation requested.
void DebugBreakPoint(int32_t number);
