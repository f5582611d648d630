#include "runtime/frame_step.h"
#include "runtime/program.h"

// Until the game exists, its main program shows empty frames until the
// program is ended (the exit keys, the window closed).
int32_t GameMain() {
  for (;;) FrameShow();
  return 0;
}

void GameShutdownHook() {}
