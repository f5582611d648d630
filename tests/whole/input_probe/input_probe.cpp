// A small program for the whole-program input run: it shows empty 800 x 480
// frames with the pointer shown and prints, as they change, the keys it reads
// down, every typed character it takes from the queue, and the mouse as
// MouseState reports it. With VT_PROBE_LINE set it first edits one line with
// InputLine and prints what it returned. Escape ends it as it ends any program.
#include <cstdio>
#include <cstdlib>

#include "devices/input/input_commands.h"
#include "devices/input/input_registration.h"
#include "devices/sound/sound_registration.h"
#include "graphics2d/screens/display_mode.h"
#include "graphics2d/commands/frame_commands.h"
#include "graphics2d/renderer_registration.h"
#include "runtime/frame_step.h"
#include "runtime/process_entry.h"
#include "runtime/program.h"

namespace {

int32_t ProbeMain() {
  GfxSetScreenMode(800, 480, 0);
  GfxLimitFps(60, 1);
  MousePointerShow(1);
  bool keyShown[256] = {};
  int32_t last[4] = {-1, -1, -1, -1};
  std::puts("ready");
  std::fflush(stdout);
  if (std::getenv("VT_PROBE_LINE")) {
    DynString line("> ");
    InputLine(line, 10, 10, 1);
    std::printf("line [%s]\n", line.c_str());
    std::fflush(stdout);
  }
  for (;;) {
    for (int32_t k = 2; k < 256; ++k) {
      const bool down = KeyState(static_cast<uint8_t>(k)) != 0;
      if (down && !keyShown[k]) std::printf("key %d\n", k);
      keyShown[k] = down;
    }
    for (DynString c = KeyReadChar(); !c.empty(); c = KeyReadChar()) {
      std::printf("char %d\n", static_cast<uint8_t>(c.data[0]));
    }
    int32_t m[4];
    MouseState(&m[0], &m[1], &m[2], &m[3]);
    if (m[0] != last[0] || m[1] != last[1] || m[2] != last[2] || m[3] != last[3]) {
      std::printf("mouse %d %d %d %d\n", m[0], m[1], m[2], m[3]);
      for (int i = 0; i < 4; ++i) last[i] = m[i];
    }
    std::fflush(stdout);
    FrameShow();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  RendererRegister();
  InputRegister();
  SoundRegister();
  ProgramSetMain(&ProbeMain);
  return ProcessRun(argc, argv);
}
