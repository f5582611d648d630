// Running other programs: started with or without waiting for them, or in
// place of this program.
#pragma once

#include "values/text/dyn_string.h"

// Starts the program the command line names (its first word) with the other
// words as its arguments. The game's window leaves full screen for good.
// With wait not 0 (NaN included) blocks until the program ends and gives
// its exit code in exitCode; otherwise exitCode is 0. show changes nothing:
// a started program opens its windows as it chooses. 1.0 when the program
// started, 0.0 when it could not be.
double ProgramRun(DynString& commandLine, double wait, double show, double& exitCode);
// Shuts the engine down, starts the program without waiting and ends this
// process with exit code 0, whether the program started or not.
[[noreturn]] void ProgramRunAndEnd(const DynString& commandLine);
