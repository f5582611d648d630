/*
 * Registers the renderer, input, sound, music, scene and network services, then sets GameMain as
 * the program's main function and GameShutdownHook as its shutdown hook.
 */
#include "program/program_services.h"

#include "devices/input/input_registration.h"
#include "devices/music/music_registration.h"
#include "devices/sound/sound_registration.h"
#include "game/game_program.h"
#include "graphics2d/renderer_registration.h"
#include "network/network_registration.h"
#include "runtime/program.h"
#include "scene3d/scene_registration.h"

void ProgramRegisterServices() {
  RendererRegister();
  InputRegister();
  SoundRegister();
  MusicRegister();
  SceneRegister();
  NetworkRegister();
  ProgramSetMain(&GameMain);
  GameShutdownHookSet(&GameShutdownHook);
}
