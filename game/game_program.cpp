#include "graphics2d/display_mode.h"
#include "graphics2d/frame_commands.h"
#include "runtime/frame_step.h"
#include "runtime/program.h"

// Until the game exists, its main program takes the game's screen mode and
// frame rate, then shows empty frames until the program is ended (the exit
// keys, the window closed).
int32_t GameMain() {
  GfxSetScreenMode(800, 480, 1);
  GfxLimitFps(30, 1);
  for (;;) FrameShow();
  return 0;
}

void GameShutdownHook() {}
