/*
 * Turns a wanted name into something a reader can open. A memory-file name or an existing disk
 * file passes through unchanged; otherwise the name's last part is looked up in the archive that
 * ends the record's file, unpacked with method 1, and handed out as a registered memory range or a
 * temporary file. Each record holds at most one extraction, and the next call on that record gives
 * it up. The records live in the engine state: PackCreateRecords makes them, PackResetRecords
 * points them at an archive, and PackReleaseRecords frees them.
 */
#include "runtime/files/pack_archive.h"

#include <cstring>
#include <new>

#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "platform/system/system.h"
#include "runtime/data/byte_allocation.h"
#include "runtime/engine_state.h"
#include "runtime/files/file_names.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/memory_file.h"
#include "runtime/files/packed_buffer.h"
#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

constexpr char kTag[3] = {'v', 'l', 'X'};
// Three tag bytes plus the four-byte directory offset.
constexpr int64_t kTrailerSize = 7;

// Copies at most 1023 bytes and always terminates, so target needs kPackNameSize bytes.
void CopyName(char* target, const char* source) {
  size_t n = strnlen(source, kPackNameSize - 1);
  std::memmove(target, source, n);
  target[n] = 0;
}

// True only while name is a registered memory-file name whose range starts at this record's
// current copy.
bool IsOwnBuffer(const PackRecord& record, const char* name) {
  const uint8_t* base = nullptr;
  int64_t size = 0;
  return record.memoryBuffer && name && IsMemoryFileName(name) && MemoryFileLookup(name, base, size) &&
         base == record.memoryBuffer;
}

// Gives up the record's last extraction: the memory copy or the temporary file.
void GiveUpExtraction(PackRecord& record) {
  if (record.memoryBuffer) {
    MemoryFileUnregister(record.memoryBuffer);
    BytesRelease(record.memoryBuffer);
    record.memoryBuffer = nullptr;
  }
  if (record.tempPath[0]) {
    FileDelete(record.tempPath);
    record.tempPath[0] = 0;
  }
}

// A null or empty archivePath makes the next PackExtract that reaches the archive switch the
// record off (active 0).
void ResetRecord(PackRecord& record, const char* archivePath) {
  record.active = 1;
  GiveUpExtraction(record);
  while (record.cacheList) {
    PackCacheNode* next = record.cacheList->next;
    delete record.cacheList;
    record.cacheList = next;
  }
  record.archivePath[0] = 0;
  record.tempPath[0] = 0;
  CopyName(record.archivePath, archivePath ? archivePath : "");
}

PackRecord* NewRecord() {
  PackRecord* record = new (std::nothrow) PackRecord;
  if (!record) ValueFail(kErrorOutOfMemory);
  record->active = 1;
  record->archivePath[0] = 0;
  record->tempPath[0] = 0;
  record->memoryBuffer = nullptr;
  record->cacheList = nullptr;
  return record;
}

bool ReadI32(FileStream& stream, int32_t& value) {
  uint8_t b[4];
  if (!StreamRead(stream, b, 4)) return false;
  value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  return true;
}

// The part of the wanted name after its last "/" or "\".
const char* FileNamePart(const char* name) {
  const char* part = name;
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\') part = c + 1;
  return part;
}

// A u8 name length is at most 255, so name always has room for its terminator.
struct DirectoryEntry {
  char name[256];
  int32_t dataOffset;
  uint32_t packedSize;
};

enum class Lookup { kFound, kNoArchive, kNotFound };

// Reads the trailer and scans the directory for the first entry of that name.
Lookup FindEntry(FileStream& archive, const char* wanted, DirectoryEntry& entry, int64_t& dataPosition) {
  int64_t size = StreamSize(archive);
  // An archive shorter than its trailer has none.
  if (size < kTrailerSize) return Lookup::kNoArchive;
  StreamSeek(archive, size - kTrailerSize);
  char tag[3];
  // A failed read yields kNotFound, which keeps the record active; only a wrong tag or a too-short
  // file yields kNoArchive.
  if (!StreamRead(archive, tag, 3)) return Lookup::kNotFound;
  if (std::memcmp(tag, kTag, 3) != 0) return Lookup::kNoArchive;
  int32_t directory = 0;
  if (!ReadI32(archive, directory)) return Lookup::kNotFound;
  // A negative offset counts from the end, and so do the entries' data offsets: size 1000 and
  // directory -107 seek to 893.
  bool fromEnd = directory < 0;
  StreamSeek(archive, fromEnd ? size + directory : directory);
  const char* part = FileNamePart(wanted);
  size_t k = std::strlen(part);
  for (;;) {
    uint8_t length = 0;
    // A zero length, or a file that ends before one, means the name is not in the directory.
    if (!StreamRead(archive, &length, 1) || length == 0) return Lookup::kNotFound;
    int32_t packed = 0;
    if (!StreamRead(archive, entry.name, length) || !ReadI32(archive, entry.dataOffset) || !ReadI32(archive, packed))
      return Lookup::kNotFound;
    entry.name[length] = 0;
    entry.packedSize = uint32_t(packed);
    if (std::strlen(entry.name) < k) continue;
    if (NameCompareNoCase(entry.name, part) == 0) {
      dataPosition = fromEnd ? size + int64_t(entry.dataOffset) : int64_t(entry.dataOffset);
      return Lookup::kFound;
    }
  }
}

// Reads and unpacks the entry's data into buffer. An entry whose data does not
// lie inside the archive is damaged: it unpacks to nothing, and nothing of its
// stated size is allocated.
void UnpackEntry(FileStream& archive, const DirectoryEntry& entry, int64_t dataPosition, PackedBuffer& buffer) {
  int64_t size = StreamSize(archive);
  int64_t packed = int64_t(entry.packedSize);
  // With size 1000 and packed 100, any position past 900 is rejected; buffer.bytes then stays null
  // from the clear before the call.
  if (dataPosition < 0 || packed > size || dataPosition > size - packed || packed > 0x7FFFFFF0) return;
  // Rounded up to a multiple of 4 with at least one spare byte: packed 10 allocates 12.
  uint8_t* bytes = BytesAllocate((packed + 4) & ~int64_t(3));
  StreamSeek(archive, dataPosition);
  if (StreamRead(archive, bytes, int32_t(packed))) PackedBufferUnpack(buffer, bytes, int32_t(packed));
  BytesRelease(bytes);
}

// "vlx" + two letters from the entry's stored offset and size + its name, in the temporary folder.
bool TemporaryName(const DirectoryEntry& entry, char* out) {
  std::string folder = PlatTempFolder();
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (folder.empty() || folder.back() != '/') folder += '/';
  // dataOffset 300 gives 300 & 255 = 44, and 44 % 26 = 18, so 'S'; packedSize 27 gives 'B'; the
  // name becomes "vlxSB" followed by the entry's name.
  char letters[3] = {char('A' + (uint32_t(entry.dataOffset) & 255) % 26), char('A' + (entry.packedSize & 255) % 26), 0};
  std::string path = folder + "vlx" + letters + entry.name;
  if (path.size() >= size_t(kPackNameSize)) return false;
  CopyName(out, path.c_str());
  return true;
}

}  // namespace

int32_t PackExtract(PackRecord& record, const char* name, char* outName, uint8_t toMemory) {
  // A name of the record's own memory copy keeps it: the caller is reading it.
  if (!IsOwnBuffer(record, name)) GiveUpExtraction(record);
  // A missing, empty or over-long name gives an empty outName and 0.
  if (!name || !name[0] || std::strlen(name) >= size_t(kPackNameSize)) {
    outName[0] = 0;
    return 0;
  }
  CopyName(outName, name);
  // Returned with 1 without a lookup; the memory-file reader decides whether the range is
  // registered.
  if (std::strncmp(name, "mem://", 6) == 0) return 1;
  PlatPathInfo info = PlatPathQuery(name);
  if (info.exists && !info.isFolder) return 1;
  // A record that has found no archive once does not try again until it is reset; outName keeps
  // the copied name.
  if (!record.active) return 0;
  if (!record.archivePath[0]) {
    record.active = 0;
    return 0;
  }
  FileStream archive;
  if (!StreamOpen(archive, record.archivePath)) {
    record.active = 0;
    return 0;
  }
  DirectoryEntry entry;
  int64_t dataPosition = 0;
  Lookup found = FindEntry(archive, name, entry, dataPosition);
  if (found != Lookup::kFound) {
    StreamClose(archive);
    // A missing archive disables the record and leaves outName as copied; a missing entry only
    // empties outName.
    if (found == Lookup::kNoArchive) record.active = 0;
    else outName[0] = 0;
    return 0;
  }
  uint8_t* workArea = BytesAllocate(kPackWorkAreaSize);
  PackedBuffer buffer;
  buffer.workArea = workArea;
  buffer.bytes = nullptr;
  buffer.method = 1;
  PackedBufferClear(buffer);
  UnpackEntry(archive, entry, dataPosition, buffer);
  StreamClose(archive);
  BytesRelease(workArea);
  int32_t result = 0;
  if (toMemory) {
    // A damaged entry is handed out as an empty memory file.
    record.memoryBuffer = buffer.bytes ? buffer.bytes : BytesAllocate(1);
    // The record now owns the bytes; nulling them here keeps the clear at the end from freeing
    // them.
    buffer.bytes = nullptr;
    DynString memoryName = MemoryFileRegister(record.memoryBuffer, buffer.byteCount);
    CopyName(outName, memoryName.data);
    result = 1;
  } else {
    char tempName[kPackNameSize];
    // Any old file or empty folder of that name goes first; the new file is
    // made only where nothing stands, never through a link.
    if (TemporaryName(entry, tempName)) {
      FileDelete(tempName);
      if (PlatFileWriteNew(tempName, buffer.bytes, buffer.byteCount)) {
        CopyName(record.tempPath, tempName);
        CopyName(outName, tempName);
        result = 1;
      }
    }
  }
  // For a temporary file, this frees the unpacked bytes once they have been written.
  PackedBufferClear(buffer);
  return result;
}

int32_t PackResolveName(DynString& name) {
  if (name.length == 0) return 0;
  // The records are created on first use.
  if (!Engine().packMemoryRecord) PackCreateRecords();
  char resolved[kPackNameSize];
  int32_t result = PackExtract(*Engine().packMemoryRecord, name.data, resolved, 1);
  // Disk and memory names come back equal to the input; only an archive entry changes name.
  if (result == 1) name = resolved;
  return result;
}

uint8_t* PackTakeMemoryCopy(const char* name) {
  PackRecord* record = Engine().packMemoryRecord;
  if (!record || !IsOwnBuffer(*record, name)) return nullptr;
  // Once memoryBuffer is null, the record's next extraction neither unregisters nor frees the
  // block the caller now owns.
  uint8_t* copy = record->memoryBuffer;
  record->memoryBuffer = nullptr;
  return copy;
}

void PackCreateRecords() {
  if (!Engine().packFileRecord) Engine().packFileRecord = NewRecord();
  if (!Engine().packMemoryRecord) Engine().packMemoryRecord = NewRecord();
}

void PackResetRecords(const DynString& memoryRecordPath, const DynString& fileRecordPath) {
  PackCreateRecords();
  ResetRecord(*Engine().packMemoryRecord, memoryRecordPath.data);
  ResetRecord(*Engine().packFileRecord, fileRecordPath.data);
}

void PackReleaseRecords() {
  for (PackRecord** slot : {&Engine().packFileRecord, &Engine().packMemoryRecord}) {
    if (!*slot) continue;
    // Frees the copy, the temporary file and the cache nodes before the record itself is deleted.
    ResetRecord(**slot, "");
    delete *slot;
    *slot = nullptr;
  }
}
