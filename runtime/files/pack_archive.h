// The packed archive appended to the program's own file, the two records
// through which the runtime reads it, and the name resolution every reader of
// a data file goes through: a memory-file name, else an existing disk file,
// else an entry of the archive, unpacked into memory or into a temporary file.
//
// Archive trailer (the last 7 bytes): "vlX" and an i32 little-endian directory
// offset (below 0: counted from the end). Directory entries: u8 name length
// (0 ends the directory), the name, i32 data offset, u32 packed size. Entry
// data: a method-1 packed buffer.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

constexpr int32_t kPackNameSize = 1024;

// Nothing adds nodes; a record only frees them.
struct PackCacheNode {
  PackCacheNode* next;
};

struct PackRecord {
  uint8_t active;                   // 0 once the archive proved missing or without trailer
  char archivePath[kPackNameSize];  // file (or memory-file name) that ends with the archive
  char tempPath[kPackNameSize];     // temporary file of the last extraction; empty = none
  uint8_t* memoryBuffer;            // bytes of the last extraction into memory; null = none
  PackCacheNode* cacheList;
};

// Resolves name through the record; outName (1024 bytes) receives the name to
// open. 1 when the data is available, else 0.
int32_t PackExtract(PackRecord& record, const char* name, char* outName, uint8_t toMemory);
// Resolution through the memory record: name becomes the memory-file name of
// an archive entry's unpacked copy, and stays as it is for memory-file names
// and disk files. 0 (name unchanged) when nothing of that name exists.
int32_t PackResolveName(DynString& name);
// When name is the memory-file name of the memory record's current copy, the
// caller takes that copy over. Null otherwise. The copy stays registered under
// the name: the caller unregisters it (MemoryFileUnregister) and frees it with
// BytesRelease (runtime/data/byte_allocation.h); it is a malloc block, so
// delete[] would not match its allocation.
uint8_t* PackTakeMemoryCopy(const char* name);

// Start-up: both records, then both pointed at the program's own file.
void PackCreateRecords();
void PackResetRecords(const DynString& memoryRecordPath, const DynString& fileRecordPath);
// Shutdown: memory copies freed, temporary files deleted, records deleted.
void PackReleaseRecords();
