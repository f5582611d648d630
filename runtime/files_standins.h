// Stand-ins for the file-channel, folder and packed-archive operations that
// start-up and shutdown call, kept here until the units that own them
// arrive; each is removed when the real one lands.
#pragma once
#include <cstdint>

#include "values/dyn_string.h"

// Closes the 8 file channels; its last step calls the game's shutdown hook.
void ChannelCloseAll();
// Makes the folder current; 1.0 on success, error 3 and 0.0 on failure.
double FolderSetCurrent(const DynString& name);
// Makes packFileRecord and packMemoryRecord: active, empty paths, no buffer.
void PackCreateRecords();
// Both records look for the archive appended to the given program file.
void PackResetRecords(const char* programFile);
// Resets and deletes both records; both fields become null.
void PackReleaseRecords();
// 1 for a memory file, an existing disk file or an archive entry (then the
// name becomes the name of the extracted copy); 0 otherwise.
int32_t PackResolveName(DynString& name);
