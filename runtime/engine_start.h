// The process's way in: WinMain keeps the command line, sets the project
// settings, starts the engine, runs the program's main program and its
// "VTL_ON_LOOP" loop, and ends through EngineEnd.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Never returns: EngineEnd ends the process with exit code 0.
int32_t WinMain(uintptr_t instance, uintptr_t previous, const char* commandLine, int32_t showState);
// The project settings of this program.
void ProjectDefaults();
// Creates every service in a fixed order, logging how far it came. Returns 0
// in every case; StartupFinished tells whether it got to the end.
int32_t EngineInit(uintptr_t instance, int32_t showState, const char* caption);
// Start-up only: ProjectDefaults, EngineInit with show state 1 and the
// project name, the error record cleared. Returns 1.
int32_t EngineInitEntry(uintptr_t instance, uintptr_t, uintptr_t);
// Whether the last EngineInit made every service.
bool StartupFinished();
// The window caption given at start-up (empty until then).
DynString& CaptionText();
// The program's folder: its file name with "\" turned into "/", cut at the
// last separator (the separator removed); a name without one stays whole.
DynString ProgramFolder();
