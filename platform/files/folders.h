// Folders and whole files: listing a folder, creating one, a file's time and
// the local calendar, writing a new file where nothing stands, and replacing
// a file through a temporary file beside it. Names may use "\" or "/"; every
// "\" becomes "/" before the system sees the name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PlatFolderEntry {
  std::string name;
  bool isFolder = false;
};

// Every entry of the folder, "." and ".." included, in the system's order
// (links followed for the folder flag). False when the folder cannot be read.
bool PlatFolderList(const char* folder, std::vector<PlatFolderEntry>& entries);
// Creates the last folder of the path. False when it exists or the parent is missing.
bool PlatFolderCreate(const char* name);

// Seconds since 1970-01-01 UTC of the file's last change. False for a folder,
// a file held open in this process, or a name that cannot be opened.
bool PlatFileModifiedTime(const char* name, int64_t& seconds);

struct PlatCalendar {
  int32_t year, month, day, hour, minute, second;  // month 1 to 12
};
// The local time (the system's time zone and daylight saving) of a second count.
bool PlatLocalCalendar(int64_t seconds, PlatCalendar& out);
// The same second count as coordinated universal time.
bool PlatUtcCalendar(int64_t seconds, PlatCalendar& out);
// Seconds since 1970-01-01 UTC now.
int64_t PlatCalendarNow();

// Creates the file only where nothing stands (never through a link), owner
// read and write only, and writes the bytes. False when anything fails; a
// file that could not be written whole is removed.
bool PlatFileWriteNew(const char* name, const void* data, int64_t size);
// Writes the bytes to a new temporary file beside the target, then renames it
// over the target, so a failed write leaves the old file. An empty folder of
// that name is removed first; a read-only file, and a file held open in this
// process, are not replaced.
// The new file keeps the old one's permissions (else the default ones).
bool PlatFileWriteReplace(const char* name, const void* data, int64_t size);

// The same replacement written in pieces, for content that arrives over time:
// Begin makes the temporary file beside the target (refused as above: a
// read-only file, a file held open), Write appends to it, and Commit closes
// it and renames it over the target (an empty folder there removed first).
// Until Commit succeeds the target stays as it was; a failed Commit and
// Abandon remove the temporary file. With durable, Commit first waits until
// the bytes are on the disk (as PlatFileWriteReplace does); without, the
// rename does not wait for them.
struct PlatFileReplacement {
  int32_t fd = -1;     // the temporary file while it is open
  std::string path;    // the target as the system names it
  std::string temp;    // the temporary file beside it
};
bool PlatFileReplaceBegin(const char* name, PlatFileReplacement& replacement);
// False when not every byte was written.
bool PlatFileReplaceWrite(PlatFileReplacement& replacement, const void* data, int64_t size);
bool PlatFileReplaceCommit(PlatFileReplacement& replacement, bool durable);
// Nothing happens for a replacement that is not open.
void PlatFileReplaceAbandon(PlatFileReplacement& replacement);
