/*
 * Builds the engine's command table from the engine's own drawing, input and frame functions, with
 * one entry for each GameCommands member, and hands it out through GameEngineCommands, which Gfx
 * falls back to whenever no test table is set.
 */
#include "devices/input/input_commands.h"
#include "game/game_commands.h"
#include "graphics2d/commands/draw_commands.h"
#include "graphics2d/draw_core.h"
#include "graphics2d/sprites/sprite_commands.h"
#include "runtime/frame_step.h"

namespace {

const GameCommands kEngine = {
    .spriteDraw = &SpriteDraw,
    .spriteDrawAnimFrame = &SpriteDrawAnimFrame,
    .spriteDrawZoomed = &SpriteDrawZoomed,
    .gfxSetSmoothing = &GfxSetSmoothing,
    .gfxSetAlphaMode = &GfxSetAlphaMode,
    .polyStart = &PolyStart,
    .polyAddVertex = &PolyAddVertex,
    .polyDraw = &PolyDraw,
    .textPrint = &TextPrint,
    .gfxSaveScreenshot = &GfxSaveScreenshot,
    .keyState = &KeyState,
    .mouseState = &MouseState,
    .frameShow = &FrameShow,
};

}  // namespace

const GameCommands& GameEngineCommands() { return kEngine; }
