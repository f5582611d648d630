// The system's open and save file dialogs as a program command. The game's
// window leaves full screen and hides while the dialog is open; afterwards
// the project's screen mode comes back and the current folder is the one
// the dialog started in.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// open: not 0 the open dialog, 0 the save dialog. filter: descriptions and
// their patterns, every part separated by "|" ("Pictures|*.png;*.bmp|All
// files|*.*"). The chosen file's name with "/" separators, or "NO_FILE" when
// the dialog was cancelled, failed or gave no name.
DynString FileDialog(int32_t open, const DynString& filter);
