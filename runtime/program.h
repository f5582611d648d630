// What the runtime needs of the program built on it. The program's entry
// (program/ for the game) registers, before it calls ProcessRun
// (runtime/process_entry.h), the services of the higher layers
// (RendererServiceSet, InputServiceSet, SoundServiceSet, SceneServiceSet,
// NetworkServiceSet), its main program, its callback table
// (CallbackTableSet) and its shutdown hook. Whatever is not registered is
// answered by a stand-in.
#pragma once
#include <cstdint>

// The main program WinMain runs once after start-up; its result is kept but
// changes nothing (the exit code is always 0). None registered: nothing runs.
void ProgramSetMain(int32_t (*main)());
int32_t ProgramMainCall();

// The game's shutdown hook: ChannelCloseAll calls it last (none registered:
// nothing happens).
void GameShutdownHookSet(void (*hook)());
void GameShutdownHookCall();
