// The log: "ErrorLog.txt" in the temporary folder. Texts are appended as they
// are, with no separator or line end added; the file is opened and closed for
// every text. Start-up deletes it, so each run begins a new log.
#pragma once

#include "values/text/dyn_string.h"

// The temporary folder with "\" turned into "/", a "/" added when it does not
// end in one, then "ErrorLog.txt".
DynString LogFilePath();
// Appends text (null is written as "NULL"). When the file cannot be opened in
// five attempts the text is dropped silently.
void LogAppend(const char* text);
// Deletes the log file; start-up calls it before the first line.
void LogDeleteFile();
// The text of an OpenGL entry point or extension that is missing: "ext: ",
// the name filled with spaces to 35 characters, "   [FAILED]", no line end.
void LogGlMissing(const char* name);
