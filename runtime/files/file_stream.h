// FileStream: the one record through which the runtime reads and writes files,
// either a file on disk or a memory file (runtime/files/memory_file.h). A stream
// whose fields are all 0 is closed. Files are held without sharing: while a
// stream holds a file, other opens of it fail.
//
// None of these operations reports an error code; callers do.
#pragma once
#include <cstdint>

struct FileStream {
  int32_t handle = 0;            // platform file handle, 0 = no disk file
  const uint8_t* base = nullptr; // first byte of a memory file, null = none
  int64_t size = 0;              // bytes in the stream (0 after opening for writing or appending)
  int64_t position = 0;          // read position from the first byte
};

// Stream openings close what the stream held first. fixedName: the program
// chose the name itself, so a symbolic link there is refused.
bool StreamOpen(FileStream& stream, const char* name, bool fixedName = false);
// Removes a file or empty folder of that name, then creates a new empty file
// for reading and writing. Memory-file names are refused.
bool StreamCreate(FileStream& stream, const char* name, bool fixedName = false);
// Opens for writing only, creating the file when missing, at its end; size and
// position stay 0. Memory-file names are refused.
bool StreamAppend(FileStream& stream, const char* name, bool fixedName = false);

// Reads count bytes. A disk read succeeds only with all count bytes (position
// advances by count even when it fails); a memory read copies what remains and
// fails only beyond the end. Every read at a negative position fails.
bool StreamRead(FileStream& stream, void* buffer, int32_t count);
// Four bytes, little-endian. A short memory read leaves the missing bytes as they were.
bool StreamReadInt32(FileStream& stream, int32_t& value);
// One line into buffer: the line feed (and one carriage return before it)
// dropped, always terminated inside the buffer's maximum bytes. A line that
// does not fit is given in pieces of maximum - 1 bytes. False when no byte
// could be read.
bool StreamReadLine(FileStream& stream, char* buffer, int32_t maximum);
// True when all count bytes were written (disk streams only; count 0 always succeeds).
bool StreamWrite(FileStream& stream, const void* data, int32_t count);
void StreamSeek(FileStream& stream, int64_t position);
// The file's current size (disk), the size in the name (memory), 0 when closed.
int64_t StreamSize(FileStream& stream);
// False when the platform reports the close failed (bytes written may be
// lost): writers count that as a failed write.
bool StreamClose(FileStream& stream);

// Removes a file or an empty folder; nothing happens when the name does not
// exist or the platform refuses (read-only file, folder not empty, file held open).
void FileDelete(const char* name);
