/*
 * Keeps the spikes, acid, dust, countdowns and circles in the game's global arrays: each Add
 * function appends one object, and each frame the Update functions animate, draw and remove them,
 * while GameAdvanceAcid and GameDrawAcid scroll the acid texture. A countdown that runs out
 * empties the walker array and adds a circle; a circle that grows and then shrinks away adds a new
 * walker at the start point.
 */
#include "game/game_objects.h"

#include "game/game_commands.h"
#include "game/game_state.h"
#include "game/walker.h"
#include "values/arrays/array_ops.h"

void GameAddSpike(double x, double y) {
  Tspike spike;
  spike.x = x;
  spike.y = y;
  ArrayPush(gGame.spikes, spike);
}

void GameAddAcid(double x, double y) {
  Tacid acid;
  acid.x = x;
  acid.y = y;
  ArrayPush(gGame.acids, acid);
}

void GameAddDust(double x, double y) {
  Tdust dust;
  dust.x = x;
  dust.y = y;
  // Alpha rises by 0.1 a frame once the puff shows its last frame, and the puff is removed when
  // alpha passes 0.
  dust.alpha = -1.0;
  ArrayPush(gGame.dusts, dust);
}

void GameAddCountdown(double x, double y) {
  Tcounter counter;
  counter.x = x;
  counter.y = y;
  ArrayPush(gGame.counters, counter);
}

void GameAddCircle(double x, double y) {
  Tcircle circle;
  circle.x = x;
  circle.y = y;
  circle.scale = 0.25;
  ArrayPush(gGame.circles, circle);
}

namespace {
// Positions are cut toward zero when drawn.
int32_t Px(double v) { return static_cast<int32_t>(v); }
}  // namespace

void GameUpdateSpikes() {
  for (int32_t i = 0; i < gGame.spikes.size1; ++i) {
    Tspike& s = gGame.spikes(i);
    // The timer counts 1 to 5, and the sixth call steps the frame and restarts it, so the frame
    // changes every sixth call.
    const double t = s.timer + 1;
    if (t <= 5) {
      s.timer = t;
    } else {
      s.frame += s.dir == 0 ? 1 : -1;
      s.timer = 0;
    }
    // The frame bounces between 0 and 4: it climbs 0 to 4, turns at 4, falls back to 0 and turns
    // again.
    if (s.frame > 3) s.dir = 1;
    if (s.frame < 1) s.dir = 0;
    const int32_t f = Px(s.frame);
    Gfx().spriteDrawAnimFrame(kSpriteSpikes, f + 5, Px(s.x), Px(s.y) - 2);
    Gfx().spriteDrawAnimFrame(kSpriteSpikes, f + 5, Px(s.x), Px(s.y));
    Gfx().spriteDrawAnimFrame(kSpriteSpikes, f, Px(s.x), Px(s.y));
  }
}

void GameAdvanceAcid() {
  // The delay is read before the increment. A delay of 0 becomes 1 with no move; the next call
  // sees 1, moves the offset and resets the delay to 0.
  const int32_t before = gGame.acidDelay;
  ++gGame.acidDelay;
  if (before > 0) {
    ++gGame.acidOffset;
    gGame.acidDelay = 0;
  }
  // An offset of 33 wraps to 0 within the same call.
  if (gGame.acidOffset > 32) gGame.acidOffset = 0;
}

void GameDrawAcid() {
  constexpr int32_t kFan = 0;
  constexpr int32_t kUncoloured = 0xFFFFFF;
  // The quad is 16 x 16 with texture u from 0 to 16 and v from the offset to offset + 16, so the
  // texture window slides as the offset grows.
  const double v = gGame.acidOffset;
  for (int32_t i = 0; i < gGame.acids.size1; ++i) {
    const Tacid& a = gGame.acids(i);
    Gfx().polyStart(kSpriteAcid, kFan);
    Gfx().polyAddVertex(a.x + 16, a.y, 16, v, kUncoloured);
    Gfx().polyAddVertex(a.x, a.y, 0, v, kUncoloured);
    Gfx().polyAddVertex(a.x, a.y + 16, 0, v + 16, kUncoloured);
    Gfx().polyAddVertex(a.x + 16, a.y + 16, 16, v + 16, kUncoloured);
    Gfx().polyDraw();
  }
}

void GameUpdateDust() {
  int32_t i = 0;
  // The index advances only past a puff that stays, because ArrayDelete shifts the next puff into
  // slot i.
  while (i < gGame.dusts.size1) {
    Tdust& d = gGame.dusts(i);
    const double t = d.timer + 1;
    // The frame steps every third call and stops at 3, where the fading begins.
    if (t <= 2) {
      d.timer = t;
    } else {
      if (d.frame < 3) d.frame += 1;
      d.timer = 0;
    }
    if (d.frame == 3) d.alpha += 0.1;
    if (d.alpha > 0) {
      ArrayDelete(gGame.dusts, i);
      continue;
    }
    // The mode is set for this puff alone and put back to -1, so later draws are not affected.
    Gfx().gfxSetAlphaMode(d.alpha);
    Gfx().spriteDrawAnimFrame(kSpriteDust, Px(d.frame), Px(d.x), Px(d.y));
    Gfx().gfxSetAlphaMode(-1);
    ++i;
  }
}

void GameUpdateCountdowns() {
  int32_t i = 0;
  while (i < gGame.counters.size1) {
    Tcounter& c = gGame.counters(i);
    // The frame advances every 26th call, so it passes 4 after 5 advances, or 130 frames.
    const double t = c.timer + 1;
    if (t <= 25) {
      c.timer = t;
    } else {
      c.timer = 0;
      c.frame += 1;
    }
    // This empties every walker and zeroes stuckFrames, so this countdown is deleted just below,
    // and so are any later ones in this same pass.
    if (c.frame > 4) {
      while (gGame.walkers.size1 > 0) ArrayDelete(gGame.walkers, 0);
      GameAddCircle(c.x - 12, c.y + 8);
      gGame.stuckFrames = 0;
    }
    // CornerProbe zeroes stuckFrames whenever the walker is not boxed in, so a freed walker
    // removes its countdown.
    if (gGame.stuckFrames != 0) {
      Gfx().spriteDrawAnimFrame(kSpriteCountdown, Px(c.frame), Px(c.x), Px(c.y));
      ++i;
    } else {
      ArrayDelete(gGame.counters, i);
    }
  }
}

void GameUpdateCircles() {
  int32_t i = 0;
  while (i < gGame.circles.size1) {
    Tcircle& c = gGame.circles(i);
    // The scale starts at 0.25 and steps by 0.25: it reaches 3.25 after 12 updates, turns to
    // shrinking, and hits 0 after 13 more, when the new walker is added.
    c.scale += c.shrinking != 0 ? -0.25 : 0.25;
    if (c.scale > 3.0) c.shrinking = 1.0;
    if (c.scale > 0) {
      Gfx().gfxSetSmoothing(0);
      Gfx().spriteDrawZoomed(kSpriteCircle, Px(c.x), Px(c.y), c.scale, c.scale);
      ++i;
    } else {
      GameAddWalker(kStartX, kStartY);
      ArrayDelete(gGame.circles, i);
    }
  }
}
