// A small program for the whole-program media run: it shows one empty
// 800 x 480 frame, starts the music named by VT_PROBE_MUSIC looping (when
// set), prints "ready", plays the movie named by VT_PROBE_VIDEO looping until
// a key or a button stops it, prints "video" and the result and whether the
// music still plays, and ends.
#include <cstdio>
#include <cstdlib>

#include "devices/input/input_registration.h"
#include "devices/music/music_commands.h"
#include "devices/music/music_registration.h"
#include "devices/sound/sound_registration.h"
#include "devices/video/video_commands.h"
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
  FrameShow();
  if (const char* music = std::getenv("VT_PROBE_MUSIC")) {
    MusicPlay(DynString(music), 1);
    std::printf("music %d\n", MusicIsPlaying() ? 1 : 0);
  }
  const char* video = std::getenv("VT_PROBE_VIDEO");
  std::puts("ready");
  std::fflush(stdout);
  const int32_t result = VideoPlayLoop(DynString(video ? video : ""));
  std::printf("video %d\nmusic %d\n", result, MusicIsPlaying() ? 1 : 0);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  RendererRegister();
  InputRegister();
  SoundRegister();
  MusicRegister();
  ProgramSetMain(&ProbeMain);
  return ProcessRun(argc, argv);
}
