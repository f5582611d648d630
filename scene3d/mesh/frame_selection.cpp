#include "scene3d/mesh/frame_selection.h"

#include <cmath>

namespace {

int32_t Clamp(int32_t frame, int32_t frameCount) {
  if (frame >= frameCount) frame = frameCount - 1;
  return frame < 0 ? 0 : frame;
}

// The animation position's frame truncated toward zero. A position that is
// not a number, or far beyond any frame, is kept within the integer range
// (the frames are clamped to the part's frames afterwards anyway).
int32_t WholeFrame(float p, int32_t from) {
  if (std::isnan(p)) return from;
  constexpr float kLimit = 1073741824.0f;
  if (p > kLimit) return static_cast<int32_t>(kLimit);
  if (p < -kLimit) return -static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(p);
}

}  // namespace

FramePair SceneSelectFrames(int32_t from, int32_t to, float position, bool loop, int32_t frameCount) {
  FramePair pair{to, from, position};
  if (loop) {
    if (position > 1.0f || position < 0.0f) position = std::fabs(std::fmod(position, 1.0f));
    const float p = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * position;
    const int32_t i = WholeFrame(p, from);
    const float fraction = p - static_cast<float>(i);
    if (to > from) {
      pair = {i, i + 1, 1.0f - fraction};
    } else if (to < from) {
      pair = {i + 1, i, fraction};
    } else {
      pair = {from, to, 0.0f};
    }
  }
  pair.a = Clamp(pair.a, frameCount);
  pair.b = Clamp(pair.b, frameCount);
  return pair;
}
