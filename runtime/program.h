// What the runtime needs of the program built on it (game/). The program
// defines GameMain and ProgramRegisterServices; WinMain calls
// ProgramRegisterServices first (the program registers the services of the
// higher layers there, with RendererServiceSet, InputServiceSet,
// SoundServiceSet, SceneServiceSet and NetworkServiceSet, its callback table
// with CallbackTableSet and its shutdown hook with GameShutdownHookSet), then
// start-up, then GameMain.
#pragma once
#include <cstdint>

// The program's main program, run once after start-up; its result is kept
// but changes nothing (the exit code is always 0).
int32_t GameMain();
// Registers the program's services and hooks; runs before start-up.
void ProgramRegisterServices();

// The game's shutdown hook: ChannelCloseAll calls it last. None registered:
// nothing happens.
void GameShutdownHookSet(void (*hook)());
void GameShutdownHookCall();
