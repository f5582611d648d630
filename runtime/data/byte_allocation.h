// Byte arrays of the runtime's own buffers (packed data, copy blocks, unpacked
// archive entries handed to channels and music). A size past the 31-bit range,
// or memory the system refuses, is an allocation failure: error 7, then the
// end. They are malloc blocks, released with BytesRelease wherever they end
// up, so that a buffer grown step by step can be resized in place.
#pragma once
#include <cstdint>

// At least one byte is allocated, so an empty buffer still has an address.
uint8_t* BytesAllocate(uint64_t n);
// The block resized to n bytes, its first bytes kept; in place where the
// allocator can (it extends the block, or remaps the pages of a large one).
uint8_t* BytesResize(uint8_t* bytes, uint64_t n);
// Releases a block of BytesAllocate or BytesResize; null does nothing.
void BytesRelease(uint8_t* bytes);
