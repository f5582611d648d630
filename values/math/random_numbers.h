// The one process-wide random number generator: ISAAC (32-bit words, a
// 256-word state). Every draw runs a whole round and hands out only its first
// word. Start-up seeds it once; a later seed discards the whole state.
#pragma once
#include <cstdint>

// Seeds the generator; the result is the first word of the round seeding runs.
uint32_t RandomSeed(uint32_t seed);
// Runs one round and gives its first word.
uint32_t RandomNextBlock();
// A number from 0 to n inclusive; 0 without a round for n below 1.
uint32_t RandomBelow(int32_t n);
