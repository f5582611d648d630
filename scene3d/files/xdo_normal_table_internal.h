// The 162 unit vectors a binary object file names vertex normals by, and the
// choice of the entry that stands for a given normal.
#pragma once
#include <cstdint>

constexpr int32_t kXdoNormalCount = 162;

extern const float XdoNormalTable[kXdoNormalCount][3];

// The entry nearest to the direction of (nx, ny, nz): the vector is made unit
// length first (unless its squared length is at most 1e-7), and the entry with
// the smallest |n.(n - t)| wins, a later entry on a tie; an exact match ends
// the search. A zero vector gets entry 0.
uint8_t XdoNearestNormalIndex(float nx, float ny, float nz);
