// Files on disk: the stand-in for the system's file handles, attributes and
// current folder. Names may use "\" or "/" as folder separators; every "\"
// becomes "/" before the system sees the name.
//
// Files are held without sharing: while a handle holds a file, any other open
// of that file in this process fails, and the file cannot be deleted. Other
// processes are not kept out.
#pragma once
#include <cstdint>
#include <string>

// Handles are small positive integers; 0 is "no file".
using PlatFileHandle = int32_t;

// Open flags.
constexpr uint32_t kPlatFileFixedName = 1;  // a name the program chose itself: a symbolic link there is refused
constexpr uint32_t kPlatFileExclusive = 2;  // create only: the name must be new; owner-only access (temporary files)

// Opens an existing file for reading. A folder never opens. 0 on failure.
PlatFileHandle PlatFileOpenRead(const char* name, uint32_t flags = 0);
// Creates the file, or empties an existing one, for reading and writing. 0 on failure.
PlatFileHandle PlatFileCreate(const char* name, uint32_t flags = 0);
// Opens the file for writing only, creating it when missing; the file pointer
// stands at the end. 0 on failure.
PlatFileHandle PlatFileOpenAppend(const char* name, uint32_t flags = 0);
// False when the system reports the close failed: bytes written through the
// handle may not have reached the disk (a failed close after writing is a
// failed write).
bool PlatFileClose(PlatFileHandle handle);

// Bytes read or written at the file pointer, -1 on failure. A read returns
// fewer bytes than asked only at the end of the file.
int64_t PlatFileRead(PlatFileHandle handle, void* buffer, int64_t count);
int64_t PlatFileWrite(PlatFileHandle handle, const void* data, int64_t count);
// Moves the file pointer to a position counted from the start; false when refused.
bool PlatFileSeek(PlatFileHandle handle, int64_t position);
// The file's current size, -1 on failure.
int64_t PlatFileSize(PlatFileHandle handle);

struct PlatPathInfo {
  bool exists = false;
  bool isFolder = false;
  bool readOnly = false;  // the owner may not write
  int64_t size = 0;
};
// What lies at a name (symbolic links followed).
PlatPathInfo PlatPathQuery(const char* name);

// True while a handle of this process holds the file at that name.
bool PlatFileIsHeld(const char* name);
// The name as the system takes it: every "\" turned into "/".
std::string PlatSystemPath(const char* name);

// Deletes a file (never a folder). A read-only file and a file held open stay. False when refused.
bool PlatFileDelete(const char* name);
// Removes an empty folder. False when refused.
bool PlatFolderRemove(const char* name);

// The current folder ("/" separators), empty on failure.
std::string PlatCurrentFolderGet();
bool PlatCurrentFolderSet(const char* name);

// The system calls that put a file's bytes on the disk, behind one table for
// every writer of the platform layer, so that tests can have the disk fill up
// or a close fail (platform/files/files_fake.h).
struct PlatFileWriteBackend {
  // Bytes written at the descriptor's position, -1 on failure (errno set).
  int64_t (*write)(int32_t fd, const void* data, int64_t count);
  // 0 when the descriptor was closed and its writes accepted, else -1.
  int32_t (*close)(int32_t fd);
};

// The backend in use: the system's unless a fake is switched in.
const PlatFileWriteBackend& PlatFileWrites();
// Null brings the real one back.
void PlatFileWritesSetBackend(const PlatFileWriteBackend* backend);
// The system's calls themselves.
const PlatFileWriteBackend& PlatFileWritesPosix();
