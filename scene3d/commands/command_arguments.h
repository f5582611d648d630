// The conversions of the 3D commands' number arguments.
#pragma once
#include <cmath>
#include <cstdint>

// A colour given as a number: truncated toward zero through a 64-bit
// integer, keeping the low 32 bits (so -1 and 4294967295 are the same word).
// A number outside the 64-bit range is held at its edge and NaN gives 0,
// where a plain conversion would be undefined.
inline uint32_t SceneColourArgument(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775807.0) return 0xFFFFFFFFu;
  if (value <= -9223372036854775808.0) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

// A line width or dot size, held to 1..512 (NaN gives 1).
inline float SceneSizeArgument(double value) {
  if (!(value >= 1.0)) return 1.0f;
  return value > 512.0 ? 512.0f : static_cast<float>(value);
}
