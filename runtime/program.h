// What the runtime needs of the program built on it (game/). The program
// defines GameMain and ProgramRegisterServices. The process entry calls
// ProgramRegisterServices before WinMain: there the program registers the
// services of the higher layers (RendererServiceSet, InputServiceSet,
// SoundServiceSet, SceneServiceSet, NetworkServiceSet), its main program
// (ProgramSetMain with GameMain), its callback table (CallbackTableSet) and
// its shutdown hook (GameShutdownHookSet). Whatever is not registered is
// answered by a stand-in.
#pragma once
#include <cstdint>

// The program's main program, run once by WinMain after start-up; its result
// is kept but changes nothing (the exit code is always 0).
int32_t GameMain();
// Registers the program's services and hooks; runs before start-up.
void ProgramRegisterServices();

// The main program WinMain runs (none registered: nothing runs).
void ProgramSetMain(int32_t (*main)());
int32_t ProgramMainCall();

// The game's shutdown hook: ChannelCloseAll calls it last (none registered:
// nothing happens).
void GameShutdownHookSet(void (*hook)());
void GameShutdownHookCall();
