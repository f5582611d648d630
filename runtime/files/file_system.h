// The program's commands on files and folders as a whole: existence, creating,
// the current folder, copying, size, time and listing. Memory-file names are
// accepted where a file is read.
#pragma once
#include <cstdint>

#include "values/arrays/dyn_array.h"
#include "values/text/dyn_string.h"

// 1 for a file (not a folder) or any memory-file name; the archive is not consulted.
int32_t FileExists(const DynString& name);
int32_t FolderExists(const DynString& name);
// Creates the last folder of the path; 1 when it was created.
int32_t FolderCreate(const DynString& name);

// The current folder with "/" separators, always ending in "/"; empty when the
// system cannot tell.
DynString FolderCurrent();
// The variable's "/" become "\"; 1.0 when the folder became current, else
// error 3 and 0.0.
double FolderSetCurrent(DynString& name);

// Copies a disk file, memory file or archive entry to a new disk file. A
// source that resolves nowhere does nothing. False, with error 3, when the
// source cannot be opened, the destination cannot be created, or a read or
// write fails on the way (the destination is removed then).
bool FileCopy(const DynString& source, const DynString& destination);
// Writes the bytes as the file's whole content through a temporary file beside
// it, renamed over it only when every byte and the close succeeded: a write
// that fails on the way (a full disk) leaves the old file as it was. False,
// with error 3, when the file cannot be written (a memory-file name, a
// missing folder, a read-only file or one a stream holds).
bool FileReplaceBytes(const DynString& name, const void* bytes, int64_t count);
// The byte count of a disk or memory file; 0 and error 3 when it cannot be opened.
int64_t FileSize(const DynString& name);
// "YYYY-MM-DD hh:mm:ss" of the last change, local time; empty and error 3 for
// memory files, folders, files a stream holds and times outside 1970-2038.
DynString FileTimeText(const DynString& name);

// The current folder's entries into a text array: every folder ("." and ".."
// included) then the files that match the pattern, each part sorted without
// regard to case. Result: folders * 65536 + files.
double FolderList(const DynString& pattern, DynArray<DynString>& names);
