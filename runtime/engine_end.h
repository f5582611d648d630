// The program's end: EngineEnd after every kind of end (the main program
// returning, the exit keys, the window closed, END, fatal errors) tells the
// program it is quitting, takes the engine down and ends the process with
// exit code 0.
#pragma once

// Runs once; a second call while the end runs returns at once, and only then
// does EngineEnd return (callers stop what they were doing).
void EngineEnd();
// Takes every service down in a fixed order; safe to call more than once.
void EngineShutdown();
// The END statement: no loop function current any more, then EngineEnd.
void ProgramEnd();
