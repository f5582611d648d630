// The engine commands the game calls, gathered in one table so that a test can
// put a recorder and a scripted input in their place; the engine's own table
// points at the real commands.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

struct GameCommands {
  void (*spriteDraw)(int32_t sprite, int32_t x, int32_t y);
  void (*spriteDrawAnimFrame)(int32_t sprite, int32_t frame, int32_t x, int32_t y);
  void (*spriteDrawZoomed)(int32_t sprite, int32_t x, int32_t y, double zoomX, double zoomY);
  void (*gfxSetSmoothing)(int32_t on);
  void (*gfxSetAlphaMode)(double mode);
  void (*polyStart)(int32_t sprite, int32_t mode);
  void (*polyAddVertex)(double x, double y, double u, double v, int32_t colour);
  void (*polyDraw)();
  void (*textPrint)(const DynString& text, double x, double y, int32_t proportional);
  void (*gfxSaveScreenshot)(const DynString& file);
  int32_t (*keyState)(uint8_t key);
  void (*mouseState)(int32_t* x, int32_t* y, int32_t* button1, int32_t* button2);
  void (*frameShow)();
};

// The table in use: the engine's unless a test switched its own in.
const GameCommands& Gfx();
// Null brings the engine's back.
void GameCommandsSet(const GameCommands* commands);
// The engine's own table.
const GameCommands& GameEngineCommands();

// Key numbers the game reads.
constexpr uint8_t kKeyEscape = 1;
constexpr uint8_t kKeySpace = 57;
