// Byte arrays of the runtime's own buffers (packed data, copy blocks). A size
// past the 31-bit range, or memory the system refuses, is an allocation
// failure: error 7, then the end.
#pragma once
#include <cstdint>

// At least one byte is allocated, so an empty buffer still has an address.
uint8_t* BytesAllocate(uint64_t n);
