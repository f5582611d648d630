// The runtime's error numbers, named once, beside the texts the last-error
// text shows for them. Programs see the numbers (the last error, "error: <hex>"
// on standard output), so they never change; code uses the names.
#pragma once
#include <cstdint>

constexpr int32_t kErrorNone = 0;
constexpr int32_t kErrorNoSuchFile = 3;   // also a file or movie that cannot be played
constexpr int32_t kErrorOutOfMemory = 7;  // also an index or number out of its range in a command
constexpr int32_t kErrorPushOnMultiDim = 8;  // a push on an array of more than one dimension
constexpr int32_t kErrorOutOfBounds = 9;
constexpr int32_t kErrorOutOfData = 20;
constexpr int32_t kErrorAssertion = 21;

// The text of a code in the last-error text; "unknown error" for a code
// without one of its own.
const char* ErrorCodeText(int32_t code);
