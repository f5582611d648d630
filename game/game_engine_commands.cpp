#include "devices/input_commands.h"
#include "game/game_commands.h"
#include "graphics2d/draw_commands.h"
#include "graphics2d/draw_core.h"
#include "graphics2d/sprite_commands.h"
#include "runtime/frame_step.h"

void GameUseEngineCommands() {
  GameUseCommands(GameCommands{
      &SpriteDraw,
      &SpriteDrawAnimFrame,
      &SpriteDrawZoomed,
      &GfxSetSmoothing,
      &GfxSetAlphaMode,
      &PolyStart,
      &PolyAddVertex,
      &PolyDraw,
      &TextPrint,
      &GfxSaveScreenshot,
      &KeyState,
      &MouseState,
      &FrameShow,
  });
}
