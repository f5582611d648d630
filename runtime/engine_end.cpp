#include "runtime/engine_end.h"

#include <cstdio>
#include <cstdlib>

#include "platform/window/window.h"
#include "runtime/callbacks.h"
#include "runtime/engine_start.h"
#include "runtime/engine_state.h"
#include "runtime/errors.h"
#include "runtime/files/file_channels.h"
#include "runtime/files/file_system.h"
#include "runtime/files/pack_archive.h"
#include "runtime/log_file.h"
#include "runtime/services/input_service.h"
#include "runtime/services/music_service.h"
#include "runtime/services/network_service.h"
#include "runtime/services/renderer_service.h"
#include "runtime/services/scene_service.h"
#include "runtime/services/sound_service.h"

namespace {

constexpr int kSocketLayerReleases = 16;

void LogNumber(int32_t value) {
  char line[16];
  std::snprintf(line, sizeof(line), "%d\n", value);
  LogAppend(line);
}

// The field is cleared before its object goes, so that an end raised while
// it goes finds nothing to take down twice.
template <typename T>
T* Take(T*& field) {
  T* object = field;
  field = nullptr;
  return object;
}

}  // namespace

void EngineShutdown() {
  EngineState& e = Engine();
  if (e.quitCallbackDone == 0) {
    e.quitCallbackDone = 1;
    CallbackCallByName(DynString("VTL_ON_QUIT"));
  }
  if (!e.renderer) return;
  LogAppend("Shut down VTL\n");

  MusicServiceGet().stop();
  e.musicRestartMs = 0;

  DynString folder = ProgramFolder();
  // The call turns the name it is given into the system's form: it gets a copy.
  DynString systemName = folder;
  FolderSetCurrent(systemName);
  ChannelCloseAll();

  const NetworkService& network = NetworkServiceGet();
  if (e.netSession) {
    network.removeLocalPlayers(e.netSession);
    network.stopSession();
    network.sockShutdown();
    network.destroy(Take(e.netSession));
  }
  for (int i = 0; i < kSocketLayerReleases; ++i) network.sockShutdown();

  if (e.input) InputServiceGet().destroy(Take(e.input));
  const SoundService& sound = SoundServiceGet();
  if (e.soundSlots) sound.destroySlots(Take(e.soundSlots), kSoundSlotCount);
  if (e.soundDevice) sound.release(Take(e.soundDevice));
  RendererServiceGet().destroy(Take(e.renderer));
  // The scene goes after the renderer.
  if (e.scene) SceneServiceGet().destroy(Take(e.scene));

  PackReleaseRecords();
  if (e.mainWindow) {
    // The renderer closed its window already; destroying a gone window does nothing.
    PlatWindowDestroy(e.mainWindow);
    e.mainWindow = 0;
  }
  LogAppend("vtl is shut down\n");
}

void EngineEnd() {
  EngineState& e = Engine();
  if (e.endStarted) return;
  e.endStarted = 1;
  if (e.debugSwitch) {
    LogAppend("-End On Line\n");
    LogNumber(e.lastErrorCode);
    LogNumber(e.errorLine);
    LogNumber(e.currentLine);
    LogNumber(e.currentSource);
  }
  EngineShutdown();
  std::puts("exit");
  std::fflush(stdout);
  std::exit(0);
}

void ProgramEnd() {
  CallbackRunLoop(DynString(""));
  ErrorReport(0);
  EngineEnd();
}
