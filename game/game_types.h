// The game's six record types, of the UserType shape (values/arrays/user_type.h):
// the walker and the objects in play, as the game's arrays hold them.
#pragma once
#include <cstdint>

#include "values/arrays/user_type.h"

namespace __VANTREL__ {

class Ttarvu final : public UserType {
 public:
  int32_t x = 0;
  int32_t y = 0;
  int32_t spareA = 0;
  int32_t spareB = 0;
  int32_t dir = 0;
  int32_t falling = 0;
  int32_t jumpVelocity = 0;
  double jumping = 0;
  double jumpLength = 0;
  int32_t padTile = 0;
  int32_t walking = 0;
  int32_t speed = 0;
  int32_t dustTimer = 0;
  int32_t climbTimer = 0;
  int32_t countdownSpawned = 0;
  int32_t startCounter = 0;
};

class Tacid final : public UserType {
 public:
  double x = 0;
  double y = 0;
  double spareA = 0;
  double spareB = 0;
};

class Tspike final : public UserType {
 public:
  double x = 0;
  double y = 0;
  double dir = 0;
  double timer = 0;
  double frame = 0;
};

class Tdust final : public UserType {
 public:
  double x = 0;
  double y = 0;
  double timer = 0;
  double frame = 0;
  double alpha = -1;
};

class Tcounter final : public UserType {
 public:
  double x = 0;
  double y = 0;
  double timer = 0;
  double frame = 0;
};

class Tcircle final : public UserType {
 public:
  double x = 0;
  double y = 0;
  double shrinking = 0;
  double spare = 0;
  double scale = 0;
};

}  // namespace __VANTREL__
