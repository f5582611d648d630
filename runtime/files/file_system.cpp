/*
 * Implements the program's file and folder commands on top of the platform layer, FileStream and
 * the memory-file registry. The commands that call ErrorClear on entry report kErrorNoSuchFile
 * when they fail, so the error state afterwards belongs to the last such call; the existence
 * checks, FolderCreate and listing leave it alone. Copying resolves the source through the packed
 * archive, reads it through one stream and writes a freshly created destination in fixed blocks.
 * Listing reads the current folder, keeps folders and matching files apart, and sorts each part.
 */
#include "runtime/files/file_system.h"

#include <cstdio>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "runtime/data/byte_allocation.h"
#include "runtime/data/calendar_text.h"
#include "runtime/errors.h"
#include "runtime/files/file_names.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/memory_file.h"
#include "runtime/files/pack_archive.h"
#include "runtime/system/system_name.h"
#include "values/arrays/array_ops.h"
#include "values/arrays/array_sort.h"
#include "values/arrays/grow_array.h"
#include "values/error_codes.h"
#include "values/text/text_search.h"

namespace {

constexpr int32_t kCopyBlock = 4096;

// Reads the source into the destination in blocks; false at the first failure.
bool CopyBlocks(FileStream& source, FileStream& destination) {
  uint32_t total = uint32_t(StreamSize(source));
  uint8_t* block = BytesAllocate(kCopyBlock);
  bool ok = true;
  for (uint32_t offset = 0; ok && offset < total; offset += kCopyBlock) {
    // The last block takes the remainder: a 10000-byte source is read and written as 4096, 4096
    // and 1808 bytes.
    int32_t n = int32_t(total - offset < uint32_t(kCopyBlock) ? total - offset : uint32_t(kCopyBlock));
    // The write runs only after its read succeeded, and the loop condition stops at the first
    // failure.
    ok = StreamRead(source, block, n) && StreamWrite(destination, block, n);
  }
  BytesRelease(block);
  return ok;
}

void SortNames(GrowArray<DynString>& list) {
  // ArraySortStr gets pointers to the first and last element, so an empty list must be skipped: it
  // has no element count - 1.
  if (list.count > 0) ArraySortStr(&list[0], &list[list.count - 1], FileNameCompare);
}

}  // namespace

int32_t FileExists(const DynString& name) {
  if (IsMemoryFileName(name.data)) return 1;
  PlatPathInfo info = PlatPathQuery(name.data);
  return info.exists && !info.isFolder ? 1 : 0;
}

int32_t FolderExists(const DynString& name) {
  PlatPathInfo info = PlatPathQuery(name.data);
  return info.exists && info.isFolder ? 1 : 0;
}

int32_t FolderCreate(const DynString& name) { return PlatFolderCreate(name.data) ? 1 : 0; }

DynString FolderCurrent() {
  std::string folder = PlatCurrentFolderGet();
  // Empty stays empty instead of becoming "/".
  if (folder.empty()) return DynString();
  if (folder.back() != '/') folder += '/';
  DynString text(folder.c_str());
  PathToSlashes(text);
  return text;
}

double FolderSetCurrent(DynString& name) {
  ErrorClear();
  name = StrReplace(name, DynString("/"), DynString("\\"));
  if (PlatCurrentFolderSet(name.data)) return 1.0;
  ErrorReport(kErrorNoSuchFile);
  return 0.0;
}

bool FileCopy(const DynString& source, const DynString& destination) {
  ErrorClear();
  DynString resolved = source;
  // A name that resolves nowhere returns false without reporting; the error state stays cleared.
  if (!PackResolveName(resolved)) return false;
  FileStream in, out;
  if (!StreamOpen(in, resolved.data)) {
    ErrorReport(kErrorNoSuchFile);
    return false;
  }
  if (!StreamCreate(out, destination.data)) {
    StreamClose(in);
    ErrorReport(kErrorNoSuchFile);
    return false;
  }
  bool copied = CopyBlocks(in, out);
  StreamClose(in);
  // StreamClose(out) comes first in the && so the destination is closed even after a failed copy,
  // before FileDelete tries to remove it.
  copied = StreamClose(out) && copied;
  if (!copied) {
    // A copy cut short is no copy: the destination goes, and the failure is told.
    FileDelete(destination.data);
    ErrorReport(kErrorNoSuchFile);
  }
  return copied;
}

bool FileReplaceBytes(const DynString& name, const void* bytes, int64_t count) {
  ErrorClear();
  SystemName sys;
  if (IsMemoryFileName(name.data) || !SystemNameMake(name.data, sys) || !sys.text[0] ||
      !PlatFileWriteReplace(sys.text, bytes, count)) {
    ErrorReport(kErrorNoSuchFile);
    return false;
  }
  return true;
}

int64_t FileSize(const DynString& name) {
  ErrorClear();
  FileStream stream;
  if (!StreamOpen(stream, name.data)) {
    ErrorReport(kErrorNoSuchFile);
    return 0;
  }
  int64_t size = StreamSize(stream);
  StreamClose(stream);
  return size;
}

DynString FileTimeText(const DynString& name) {
  ErrorClear();
  DynString text;
  int64_t seconds = 0;
  PlatCalendar c;
  // The count of seconds is a signed 32-bit number: 1970 up to 2038-01-19 03:14:07 UTC.
  if (!IsMemoryFileName(name.data) && PlatFileModifiedTime(name.data, seconds) && seconds > 0 &&
      seconds <= 0x7FFFFFFF && PlatLocalCalendar(seconds, c)) {
    text = CalendarText(c);
  }
  // Any case that left the text empty is reported, whichever test failed.
  if (text.length == 0) ErrorReport(kErrorNoSuchFile);
  return text;
}

double FolderList(const DynString& pattern, DynArray<DynString>& names) {
  // Two lists keep every folder ahead of every file, whatever order the platform gives the entries
  // in.
  GrowArray<DynString> folders(128, 512), files(128, 512);
  std::vector<PlatFolderEntry> entries;
  DynString folder = FolderCurrent();
  // When the folder is unknown or cannot be listed, the lists stay empty and the array is
  // dimensioned to 0.
  if (folder.length > 0 && PlatFolderList(folder.data, entries)) {
    for (const PlatFolderEntry& e : entries) {
      if (e.isFolder) folders.Append(DynString(e.name.c_str()));
      else if (WildcardMatch(pattern.data, e.name.c_str())) files.Append(DynString(e.name.c_str()));
    }
  }
  SortNames(folders);
  SortNames(files);
  ArrayDim(names, folders.count + files.count);
  for (int32_t i = 0; i < folders.count; ++i) names(i) = folders[i];
  for (int32_t i = 0; i < files.count; ++i) names(folders.count + i) = files[i];
  // Three folders and ten files give 3 * 65536 + 10 = 196618.
  return double(folders.count) * 65536 + files.count;
}
