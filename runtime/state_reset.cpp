/*
 * Resets each layer and every process-wide table of the runtime in turn, the platform and value
 * layers first, so that one process can run test after test from the same starting state.
 */
#include "runtime/state_reset.h"

#include "platform/state_reset.h"
#include "runtime/system/dll_binding.h"
#include "runtime/engine_state.h"
#include "runtime/files/pack_archive.h"
#include "runtime/program.h"
#include "runtime/services/input_service.h"
#include "runtime/services/music_service.h"
#include "runtime/services/network_service.h"
#include "runtime/services/renderer_service.h"
#include "runtime/services/scene_service.h"
#include "runtime/services/sound_service.h"
#include "runtime/window_proc.h"
#include "values/state_reset.h"

void RuntimeStateReset() {
  PlatStateReset();
  ValuesStateReset();
  RendererServiceSet(nullptr);
  InputServiceSet(nullptr);
  SoundServiceSet(nullptr);
  MusicServiceSet(nullptr);
  SceneServiceSet(nullptr);
  NetworkServiceSet(nullptr);
  ProgramSetMain(nullptr);
  GameShutdownHookSet(nullptr);
  CallbacksStateReset();
  ChannelsStateReset();
  PackReleaseRecords();
  IniStateReset();
  LineCacheStateReset();
  DeclareRegistryRelease();
  MemoryFilesStateReset();
  StartupStateReset();
  ProcessTextsStateReset();
  // Comes after DeclareRegistryRelease and before PointerInputStaticInit, because that call writes
  // into the new EngineState's touch slots and entry-point fields and appends its two declarations
  // to the registry that was just emptied.
  Engine() = EngineState{};
  // What the static initialisers of a fresh process have done already.
  PointerInputStaticInit();
}
