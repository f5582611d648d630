#include "runtime/files/file_stream.h"

#include <cstring>
#include <string>

#include "platform/files/files.h"
#include "runtime/files/memory_file.h"
#include "runtime/system/system_name.h"

namespace {

constexpr int32_t kLineBlock = 64;

uint32_t OpenFlags(bool fixedName) { return fixedName ? kPlatFileFixedName : 0; }

// Copies up to count bytes of a memory stream from position on; -1 when the
// position lies outside the data.
int64_t MemoryTake(FileStream& s, void* buffer, int64_t count) {
  if (s.position < 0 || s.position > s.size) return -1;
  int64_t n = count < s.size - s.position ? count : s.size - s.position;
  if (n > 0) std::memcpy(buffer, s.base + s.position, static_cast<size_t>(n));
  s.position += n;
  return n;
}

}  // namespace

bool StreamOpen(FileStream& stream, const char* name, bool fixedName) {
  StreamClose(stream);
  if (!name || !*name) return false;
  if (IsMemoryFileName(name)) {
    const uint8_t* base = nullptr;
    int64_t size = 0;
    if (!MemoryFileLookup(name, base, size)) return false;
    stream.base = base;
    stream.size = size;
    stream.position = 0;
    return true;
  }
  SystemName sys;
  if (!SystemNameMake(name, sys)) return false;
  PlatFileHandle handle = PlatFileOpenRead(sys.text, OpenFlags(fixedName));
  if (!handle) return false;
  int64_t size = PlatFileSize(handle);
  stream.handle = handle;
  stream.position = 0;
  stream.size = size < 0 ? 0 : size;
  return true;
}

bool StreamCreate(FileStream& stream, const char* name, bool fixedName) {
  StreamClose(stream);
  SystemName sys;
  if (IsMemoryFileName(name) || !SystemNameMake(name, sys) || !sys.text[0]) return false;
  FileDelete(sys.text);
  PlatFileHandle handle = PlatFileCreate(sys.text, OpenFlags(fixedName));
  if (!handle) return false;
  stream.handle = handle;
  return true;
}

bool StreamAppend(FileStream& stream, const char* name, bool fixedName) {
  StreamClose(stream);
  SystemName sys;
  if (IsMemoryFileName(name) || !SystemNameMake(name, sys) || !sys.text[0]) return false;
  PlatFileHandle handle = PlatFileOpenAppend(sys.text, OpenFlags(fixedName));
  if (!handle) return false;
  stream.handle = handle;
  return true;
}

bool StreamRead(FileStream& stream, void* buffer, int32_t count) {
  if (count < 0 || stream.position < 0) return false;
  if (stream.handle) {
    // The position moves by the whole count, whatever the read delivers.
    stream.position = stream.position > INT64_MAX - count ? INT64_MAX : stream.position + count;
    return PlatFileRead(stream.handle, buffer, count) == count;
  }
  if (stream.base) return MemoryTake(stream, buffer, count) >= 0;
  return false;
}

bool StreamReadInt32(FileStream& stream, int32_t& value) {
  uint8_t bytes[4];
  std::memcpy(bytes, &value, 4);
  bool ok = StreamRead(stream, bytes, 4);
  value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                               static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
  return ok;
}

bool StreamReadLine(FileStream& stream, char* buffer, int32_t maximum) {
  if (maximum < 1) return true;
  if (!stream.handle && !stream.base) return false;
  if (stream.position < 0) return false;
  const int64_t start = stream.position;
  // Up to maximum bytes are looked at: a line feed in the last of them still
  // leaves room for the terminator, since it is replaced by it.
  int64_t got = 0;
  int64_t lineFeed = -1;
  bool ended = false;
  if (stream.handle) {
    PlatFileSeek(stream.handle, start);
    while (got < maximum && lineFeed < 0) {
      int64_t want = maximum - got < kLineBlock ? maximum - got : kLineBlock;
      int64_t n = PlatFileRead(stream.handle, buffer + got, want);
      if (n < 0) n = 0;
      const void* lf = std::memchr(buffer + got, '\n', static_cast<size_t>(n));
      if (lf) lineFeed = static_cast<const char*>(lf) - buffer;
      got += n;
      if (n < want) {
        ended = true;
        break;
      }
    }
  } else {
    got = MemoryTake(stream, buffer, maximum);
    if (got < 0) return false;
    const void* lf = std::memchr(buffer, '\n', static_cast<size_t>(got));
    if (lf) lineFeed = static_cast<const char*>(lf) - buffer;
    ended = got < maximum;
  }
  if (got == 0) {
    stream.position = start;
    return false;
  }
  int64_t next;
  if (lineFeed >= 0) {
    buffer[lineFeed] = 0;
    if (lineFeed > 0 && buffer[lineFeed - 1] == '\r') buffer[lineFeed - 1] = 0;
    next = start + lineFeed + 1;
  } else if (ended && got < maximum) {
    // The data ended before a line feed: as if one stood after the last byte.
    buffer[got] = 0;
    next = start + got + 1;
  } else {
    // No line feed within maximum bytes: a piece of maximum - 1 bytes; the
    // byte under the terminator is read again by the next call.
    buffer[maximum - 1] = 0;
    next = start + maximum - 1;
  }
  stream.position = next;
  if (stream.handle) PlatFileSeek(stream.handle, next);
  return true;
}

bool StreamWrite(FileStream& stream, const void* data, int32_t count) {
  if (count == 0) return true;
  if (count < 0 || !stream.handle) return false;
  return PlatFileWrite(stream.handle, data, count) == count;
}

void StreamSeek(FileStream& stream, int64_t position) {
  stream.position = position;
  if (stream.handle) PlatFileSeek(stream.handle, position);
}

int64_t StreamSize(FileStream& stream) {
  if (stream.handle) {
    int64_t size = PlatFileSize(stream.handle);
    return size < 0 ? 0 : size;
  }
  return stream.base ? stream.size : 0;
}

bool StreamClose(FileStream& stream) {
  const bool closed = !stream.handle || PlatFileClose(stream.handle);
  stream = FileStream{};
  return closed;
}

void FileDelete(const char* name) {
  SystemName sys;
  if (!SystemNameMake(name, sys) || !sys.text[0]) return;
  PlatPathInfo info = PlatPathQuery(sys.text);
  if (!info.exists) return;
  if (!info.isFolder) {
    PlatFileDelete(sys.text);
    return;
  }
  // A folder cannot be removed while it is the current one: step out to its parent first.
  std::string current = PlatCurrentFolderGet();
  if (!current.empty() && current == sys.text) PlatCurrentFolderSet((current + "/..").c_str());
  PlatFolderRemove(sys.text);
}
