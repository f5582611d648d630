// The process's way in. A program's main registers its services and its main
// program (runtime/program.h), then hands the process to ProcessRun.
#pragma once

// Keeps the arguments, connects the value layer's failures to the runtime and
// runs WinMain with the start-up show state of a program started without one
// (10). Never returns: every end leaves through EngineEnd with exit code 0.
int ProcessRun(int argc, char** argv);
