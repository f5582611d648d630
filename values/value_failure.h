// How the value layer ends the program on a fatal failure (allocation failure,
// array bounds, a push on a multi-dimensional array). The value layer depends on
// nothing above it: the runtime installs its own handlers at start-up.
#pragma once
#include <cstdint>

// Reports the code and ends the program. It may return only while an end is
// already under way; ValueFail then stops the process itself.
using ValueFailHandler = void (*)(int32_t code);
// Sends a text to an attached debugger (and nowhere else).
using ValueDebugHandler = void (*)(const char* text);

void ValueSetFailHandler(ValueFailHandler handler);
void ValueSetDebugHandler(ValueDebugHandler handler);

// Fatal failure with an error code: never returns.
[[noreturn]] void ValueFail(int32_t code);
// Text for an attached debugger; dropped when no handler is installed.
void ValueDebugWrite(const char* text);
