// Opens a document or a web address with the desktop's opener.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// Starts the opener (xdg-open, or the program VT_DOCUMENT_OPENER names) with
// the text as its one argument, never through a shell: 1 started, else 0.
// While Escape ends the program, the engine is shut down before and the
// program ends after.
int32_t ShellOpenDocument(const DynString& target);
