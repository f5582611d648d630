#include "game/walker.h"

#include "game/game_commands.h"
#include "game/game_objects.h"
#include "game/game_state.h"
#include "values/arrays/array_ops.h"
#include "values/text/number_text.h"

void GameAddWalker(double x, double y) {
  Ttarvu w;
  w.x = static_cast<int32_t>(x);
  w.y = static_cast<int32_t>(y);
  w.spareA = 0;
  w.spareB = 2;
  w.dir = 2;
  w.walking = 1;
  ArrayPush(gGame.walkers, w);
}

namespace {

int32_t Tile(int32_t x, int32_t y) { return gGame.tileMap(x, y); }
bool Solid(int32_t v) { return v > 0; }
bool Standable(int32_t v) { return v > 0 && v != kTileAcid; }

// A walker reads one column to each side, two rows above and one below its
// tile, by the array's rules: a column of -1 counts from the end of the tile
// map (column 99), so the map's edge columns are walked like any other. Only
// a walker whose reads would leave the tile map's array (it fell through acid
// or off a level without a floor, below row 98, or left it sideways) is taken
// out and replaced at the start point, instead of ending the program.
bool ReadsInsideArray(int32_t tx, int32_t ty) {
  const DynArray<int32_t>& map = gGame.tileMap;
  return tx - 1 >= -map.size1 && tx + 1 < map.size1 && ty - 2 >= 0 && ty + 1 < map.size2;
}

void StartPadJump(Ttarvu& w, int32_t pad, int32_t dir) {
  w.padTile = pad;
  w.dir = dir;
  w.jumping = 1.0;
  w.jumpVelocity = -8;
  w.jumpLength = 9.0;
  w.speed = 1;
}

void StartClimb(Ttarvu& w) {
  gGame.handsX = w.x;
  gGame.handsY = w.y;
  w.walking = 0;
  w.climbTimer = 8;
  gGame.handsShown = 1;
  gGame.handsDir = w.dir;
}

void CornerProbe(Ttarvu& w, int32_t tx, int32_t ty) {
  const int32_t leftUp = Tile(tx - 1, ty - 1);
  const int32_t leftUpUp = Tile(tx - 1, ty - 2);
  const int32_t up = Tile(tx, ty - 1);
  const int32_t rightUp = Tile(tx + 1, ty - 1);
  const int32_t rightUpUp = Tile(tx + 1, ty - 2);
  const int32_t left = Tile(tx - 1, ty);
  const int32_t right = Tile(tx + 1, ty);
  const int32_t below = Tile(tx, ty + 1);

  if (below == kTileSpeed && w.climbTimer == 0 && w.falling == 0) w.speed = 2;
  if (w.falling == 1 && Standable(below)) {
    w.falling = 0;
    w.walking = 1;
    w.speed = 1;
  }
  if (w.speed == 2 && below == kTileEmpty && w.jumping == 0.0) {
    w.jumpVelocity = -4;
    w.jumpLength = 5.0;
    w.jumping = 1.0;
  }
  if ((below == kTileEmpty || below == kTileAcid) && w.climbTimer == 0 && w.jumping == 0.0) {
    w.falling = 1;
    w.walking = 0;
    w.speed = 0;
  }
  if (w.falling != 0 || w.climbTimer != 0) return;

  const bool upOpen = up == 0 && rightUp == 0 && rightUpUp == 0;
  if (w.dir == 0 && Solid(right) && right != kTileAcid && upOpen) StartClimb(w);
  const bool upOpenLeft = up == 0 && leftUp == 0 && leftUpUp == 0;
  if (w.dir == 1 && Solid(left) && left != kTileAcid && upOpenLeft) StartClimb(w);
  if (w.climbTimer != 0 || w.falling != 0) return;

  const bool blockedRight = Solid(right) || Solid(rightUp);
  const bool blockedLeft = Solid(left) || Solid(leftUp);
  if (w.dir == 0 && blockedRight) w.dir = 1;
  if (w.dir == 1 && blockedLeft) w.dir = 0;
  if (blockedRight && blockedLeft) w.dir = 2;
  gGame.stuckFrames = w.dir == 2 ? gGame.stuckFrames + 1 : 0;
}

// The walker stands still for its first 30 frames, then walks right.
void CountStart(Ttarvu& w) {
  ++w.startCounter;
  if (w.startCounter == 30) {
    w.dir = 0;
    w.speed = 1;
    w.startCounter = 31;
  }
}

// At a tile's edge a pad beside the walker throws it; true when a jump began.
bool StartPadJumpsBeside(Ttarvu& w, int32_t tx, int32_t ty) {
  bool started = false;
  if (w.x % kTileSize == 0) {
    const int32_t left = Tile(tx - 1, ty);
    if (Tile(tx + 1, ty) == kTilePadLeft) {
      StartPadJump(w, kTilePadLeft, 1);
      started = true;
    }
    if (left == kTilePadRight) {
      StartPadJump(w, kTilePadRight, 0);
      started = true;
    }
  }
  return started;
}

// The landing of a pad jump on the ground below.
void LandPadJump(Ttarvu& w, int32_t tx, int32_t ty) {
  if (w.y % kTileSize != 0) return;
  const int32_t below = Tile(tx, ty + 1);
  if (below > 0 && (w.falling == 1 || w.jumping == 1.0) && (w.padTile == 6 || w.padTile == 7)) {
    // A pad jump that ended in the air leaves padTile set, and the fall
    // after it lands here, before the probe's landing could see it: the
    // walker walks on, as after any landing, instead of standing forever.
    w.walking = 1;
    w.jumpVelocity = 0;
    w.falling = 0;
    w.jumping = 0.0;
    w.speed = 1;
    w.padTile = 0;
  }
}

// A jump rises and slows; at its end the walker falls unless ground is below.
void StepJump(Ttarvu& w, int32_t tx) {
  if (w.jumping != 1.0) return;
  w.y += w.jumpVelocity;
  ++w.jumpVelocity;
  if (w.jumpVelocity == w.jumpLength) {
    w.jumpVelocity = 0;
    w.speed = 1;
    w.jumping = 0.0;
    const int32_t row = w.y / kTileSize + 1;
    // A row outside the array reads as open: the walker falls, and its
    // next step replaces it.
    if (row < 0 || row >= gGame.tileMap.size2 || Tile(tx, row) == 0) w.falling = 1;
  }
}

// A climb raises the walker 2 pixels a frame, then sets it onto the step.
void StepClimb(Ttarvu& w) {
  if (gGame.handsShown != 1) return;
  if (w.climbTimer > 0) {
    w.y -= 2;
    --w.climbTimer;
  }
  if (w.climbTimer == 0) {
    if (w.dir == 0) w.x += 2;
    if (w.dir == 1) w.x -= 2;
    w.speed = 1;
    w.walking = 1;
    gGame.handsShown = 0;
  }
}

void StepFallOrWalk(Ttarvu& w) {
  if (w.falling == 1) {
    w.y += 4;
    w.walking = 0;
  }
  if (w.walking == 1) {
    if (w.dir == 0) w.x += 2 * w.speed;
    if (w.dir == 1) w.x -= 2 * w.speed;
  }
}

// The walker and its position as text, x and y.
void DrawWalker(const Ttarvu& w) {
  Gfx().spriteDrawAnimFrame(kSpriteWalker, w.dir, w.x, w.y - 2);
  DynString position = StrFromInt(w.x);
  StrAppendCStr(position, "  ");
  StrAppend(position, StrFromInt(w.y));
  Gfx().textPrint(position, 40, 40, 0);
}

// Running on the ground leaves dust behind every third frame.
void LeaveDust(Ttarvu& w) {
  if (w.speed == 2 && w.falling == 0) {
    ++w.dustTimer;
    if (w.dustTimer > 2) {
      if (w.dir == 0) GameAddDust(w.x - 8, w.y + 6);
      if (w.dir == 1) GameAddDust(w.x + 8, w.y + 6);
      w.dustTimer = 0;
    }
  }
}

// A walker boxed in for over 30 frames gets one countdown.
void SpawnCountdownWhenStuck(Ttarvu& w) {
  if (gGame.stuckFrames > 30 && w.countdownSpawned == 0) {
    GameAddCountdown(w.x + 5, w.y - 20);
    w.countdownSpawned = 1;
  }
}

// One frame of walker i; false when the walker left the map and was replaced.
bool UpdateWalker(int32_t i) {
  Ttarvu& w = gGame.walkers(i);
  CountStart(w);
  const int32_t tx = w.x / kTileSize;
  const int32_t ty = w.y / kTileSize;
  if (!ReadsInsideArray(tx, ty)) return false;

  // A pad landing is not checked in the frame its jump began, or the walker
  // would land again before leaving the ground.
  if (!StartPadJumpsBeside(w, tx, ty)) LandPadJump(w, tx, ty);
  if (w.x % kTileSize == 0 && w.y % kTileSize == 0) CornerProbe(w, tx, ty);
  StepJump(w, tx);
  StepClimb(w);
  StepFallOrWalk(w);
  DrawWalker(w);
  LeaveDust(w);
  SpawnCountdownWhenStuck(w);
  return true;
}

}  // namespace

void GameUpdateWalkers() {
  int32_t i = 0;
  while (i < gGame.walkers.size1) {
    if (UpdateWalker(i)) {
      ++i;
      continue;
    }
    ArrayDelete(gGame.walkers, i);
    GameAddWalker(kStartX, kStartY);
  }
}
