// The process's standard streams as the program's console.
#pragma once

#include "values/text/dyn_string.h"

// The text's bytes up to its first 0 byte, flushed.
void ConsoleWrite(const DynString& text);
void ConsoleWriteError(const DynString& text);
// One line of standard input (at most 4094 bytes; the rest of a longer line
// stays for the next read) without its line end; empty at the end of the input.
DynString ConsoleReadLine();
// The process already has its console streams: nothing to do.
void ConsoleOpen();
