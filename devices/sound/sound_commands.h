// The sound commands a program calls, acting on the engine's sound device and
// its 4096 slots. Failures are reported as error 3 (file) or 7 (slot or
// channel out of range) and never end the program.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// The highest empty slot, from 4095 down; error 7 and -1 when all are used.
int32_t SoundFindFreeSlot();
// Loads a WAV file into slot n with 1 to 4 copies.
void SoundLoad(const DynString& file, uint32_t n, int32_t copies);
// Starts slot n at a pan of -1 (left) to 1 (right) and a volume of 0 to 1;
// the channel (n * 256 + copy), -1 when nothing started, 0 for a bad slot.
int32_t SoundPlay(uint32_t n, double pan, double volume);
bool SoundIsPlaying(int32_t channel);
void SoundStop(int32_t channel);
void SoundStopAll();
