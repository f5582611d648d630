// Which two animation frames a draw blends, and how: an animation position
// between the frames from and to becomes frames a and b and a weight t; the
// drawn positions and normals are b + (a - b) * t, so t = 0 draws frame b.
#pragma once
#include <cstdint>

struct FramePair {
  int32_t a;
  int32_t b;
  float t;
};

// With loop, a position outside 0..1 wraps to |fmod(position, 1)| and the
// weight lies between the two neighbouring frames; without, a is to, b is
// from and t the position itself (outside 0..1 it extrapolates). Both frames
// are clamped to 0..frameCount - 1.
FramePair SceneSelectFrames(int32_t from, int32_t to, float position, bool loop, int32_t frameCount);
