/*
 * Shared argument checks for the 2D commands: each returns the renderer or true when the argument
 * is usable, and otherwise reports kErrorOutOfMemory through ErrorReport, so callers just return
 * on null or false.
 */
#include "graphics2d/commands/command_checks.h"

#include "graphics2d/renderer.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "values/error_codes.h"

OpenGLSorvanti* CommandSprite(int32_t sprite) {
  OpenGLSorvanti* r = Engine().renderer;
  if (!r) return nullptr;
  if (sprite < 0 || sprite >= kSpriteIds) {
    ErrorReport(kErrorOutOfMemory);
    return nullptr;
  }
  return r;
}

OpenGLSorvanti* CommandSpriteFrame(int32_t sprite, int32_t frame) {
  OpenGLSorvanti* r = CommandSprite(sprite);
  if (!r) return nullptr;
  const SpriteRecord& s = r->sprites[sprite];
  int64_t frames = 1;
  // The frame count is the picture's cells across times cells down, each count at least 1; with no
  // frame size set the sprite has one frame. Example: 64 x 32 in 16 x 16 frames gives 4 x 2 = 8,
  // so frame 8 is rejected.
  if (s.frameWidth != 0 && s.frameHeight != 0) {
    int64_t perRow = s.width / s.frameWidth, rows = s.height / s.frameHeight;
    frames = (perRow < 1 ? 1 : perRow) * (rows < 1 ? 1 : rows);
  }
  // A free sprite draws nothing whatever the frame; only a picture has frames to check.
  if (s.width > 0 && (frame < 0 || frame >= frames)) {
    ErrorReport(kErrorOutOfMemory);
    return nullptr;
  }
  return r;
}

bool CommandFontValid(int32_t font) {
  if (font >= 0 && font < kFontCount) return true;
  ErrorReport(kErrorOutOfMemory);
  return false;
}

bool CommandSideValid(int32_t side) { return side >= 1 && side <= kImageMaxSide; }
