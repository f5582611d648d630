#include "runtime/files/text_line_cache.h"

#include <cstdlib>
#include <cstring>

#include "platform/files/folders.h"
#include "runtime/errors.h"
#include "runtime/files/file_names.h"
#include "runtime/files/file_stream.h"
#include "runtime/files/memory_file.h"
#include "runtime/files/pack_archive.h"
#include "runtime/state_reset.h"
#include "values/error_codes.h"
#include "values/text/number_text.h"
#include "values/text/text_edit.h"

namespace {

bool g_lineCacheReady = false;

size_t SlotLength(const char* slot) { return strnlen(slot, kLineCacheLineSize); }

void WriteBack(const TextLineCache& cache) {
  std::string out;
  for (int32_t i = 0; i <= cache.lastLine; ++i) {
    out.append(cache.lines[i], cache.lengths[i]);
    bool continues = cache.joinsNext[i] && (i < cache.lastLine || !cache.rest.empty());
    if (!continues) out += "\r\n";
  }
  out += cache.rest;
  // Written beside the file and renamed over it: a failed write keeps the old
  // file. A failure drops the changes without a report.
  PlatFileWriteReplace(cache.savePath.c_str(), out.data(), int64_t(out.size()));
}

// The byte at offset of the stream, -1 beyond its ends; the position is left
// as it was.
int ByteAt(FileStream& stream, int64_t offset) {
  const int64_t start = stream.position;
  if (offset < 0 || offset >= StreamSize(stream)) return -1;
  unsigned char byte = 0;
  StreamSeek(stream, offset);
  const bool read = StreamRead(stream, &byte, 1);
  StreamSeek(stream, start);
  return read ? byte : -1;
}

// The bytes of a line end (LF or CR LF) at the stream's position, 0 when
// none stands there; the position is left as it was.
int64_t LineEndAt(FileStream& stream) {
  const int64_t start = stream.position;
  const int64_t left = StreamSize(stream) - start;
  if (start < 0 || left <= 0) return 0;
  char next[2] = {0, 0};
  const int32_t n = left < 2 ? int32_t(left) : 2;
  const bool read = StreamRead(stream, next, n);
  StreamSeek(stream, start);
  if (!read || next[0] == '\n') return read ? 1 : 0;
  return n == 2 && next[0] == '\r' && next[1] == '\n' ? 2 : 0;
}

void Load(TextLineCache& cache, FileStream& stream) {
  // A slot holds 1024 bytes without a terminator when the line fills it.
  char line[kLineCacheLineSize + 1];
  for (int32_t i = 0; i < kLineCacheLines; ++i) {
    int64_t start = stream.position;
    std::memset(line, 0, sizeof line);
    if (!StreamReadLine(stream, line, kLineCacheLineSize + 1)) return;
    std::memcpy(cache.lines[i], line, kLineCacheLineSize);
    cache.lastLine = i;
    // The piece ended its line when it consumed a line feed, or the data
    // ended (the reader then counts a line feed after the last byte). Told
    // from the bytes themselves, not from the text's length, which stops at
    // a zero byte.
    const int64_t consumed = stream.position - start;
    const bool dataEnded = stream.position > StreamSize(stream);
    const bool endedLine = dataEnded || ByteAt(stream, stream.position - 1) == '\n';
    int64_t held = endedLine ? consumed - 1 : consumed;
    if (endedLine && !dataEnded && held > 0 && ByteAt(stream, stream.position - 2) == '\r') --held;
    cache.lengths[i] = uint16_t(held);
    // A piece that consumed no line end: the line goes on in the next slot,
    // unless its line end follows directly. The write-back puts a line end
    // after every slot that does not go on, so loading what was written back
    // gives the same slots.
    cache.joinsNext[i] = endedLine ? 0 : 1;
    const int64_t lineEnd = cache.joinsNext[i] ? LineEndAt(stream) : 0;
    if (lineEnd > 0) {
      StreamSeek(stream, stream.position + lineEnd);
      cache.joinsNext[i] = 0;
    }
  }
  // Beyond the last slot: kept as it is for the write-back (memory files are never written).
  int64_t remaining = StreamSize(stream) - stream.position;
  if (remaining <= 0 || stream.base) return;
  cache.rest.resize(size_t(remaining));
  if (!StreamRead(stream, cache.rest.data(), int32_t(remaining))) cache.rest.clear();
}

void InitialiseOnce() {
  if (g_lineCacheReady) return;
  LineCache().filePath[0] = 0;
  LineCacheSelect(LineCache(), nullptr);
  g_lineCacheReady = true;
  std::atexit(LineCacheSaveAtExit);
}

uint32_t LineNumber(double n) { return uint32_t(NumberToInt32(n)); }

}  // namespace

TextLineCache& LineCache() {
  static TextLineCache cache;
  return cache;
}

double LineCacheSelect(TextLineCache& cache, const char* name) {
  ErrorClear();
  if (name && std::strcmp(name, cache.filePath) == 0) return 0;
  if (cache.filePath[0] && cache.modified && !IsMemoryFileName(cache.filePath)) WriteBack(cache);
  std::memset(cache.lines, 0, sizeof cache.lines);
  std::memset(cache.joinsNext, 0, sizeof cache.joinsNext);
  std::memset(cache.lengths, 0, sizeof cache.lengths);
  cache.modified = 0;
  cache.filePath[0] = 0;
  cache.lastLine = 0;
  cache.rest.clear();
  cache.savePath.clear();
  if (!name) return 0;
  if (std::strlen(name) >= size_t(kLineCacheLineSize)) return ErrorReport(kErrorNoSuchFile);
  std::strcpy(cache.filePath, name);
  if (!IsMemoryFileName(name)) cache.savePath = PathAbsolute(name).data;
  FileStream stream;
  if (!StreamOpen(stream, name)) return ErrorReport(kErrorNoSuchFile);
  Load(cache, stream);
  StreamClose(stream);
  return 0;
}

double LineCacheGet(const char* name, uint32_t n, DynString& out) {
  ErrorClear();
  if (n >= uint32_t(kLineCacheLines)) {
    out = "NO_DATA";
    return ErrorReport(kErrorOutOfMemory);
  }
  InitialiseOnce();
  double r = LineCacheSelect(LineCache(), name);
  if (r != 0) {
    out = "NO_FILE";
    return r;
  }
  const char* slot = LineCache().lines[n];
  out = StrFromBytes(slot, uint32_t(SlotLength(slot)));
  StrTrimControlTail(out);
  if (out.length == 0) out = "NO_DATA";
  return 0;
}

double LineCacheSet(const char* name, uint32_t n, const DynString& text) {
  ErrorClear();
  if (n >= uint32_t(kLineCacheLines)) return ErrorReport(kErrorOutOfMemory);
  InitialiseOnce();
  TextLineCache& cache = LineCache();
  LineCacheSelect(cache, name);
  // A line holds no line end: one inside the text would split it in two at
  // the next load and move every line after it.
  size_t length = strnlen(text.data, kLineCacheLineSize - 1);
  if (const void* lineFeed = std::memchr(text.data, '\n', length))
    length = size_t(static_cast<const char*>(lineFeed) - text.data);
  std::memcpy(cache.lines[n], text.data, length);
  cache.lines[n][length] = 0;
  cache.lengths[n] = uint16_t(length);
  // A line set whole ends where it ends: it no longer continues a long line.
  cache.joinsNext[n] = 0;
  if (n > 0) cache.joinsNext[n - 1] = 0;
  if (int32_t(n) > cache.lastLine) cache.lastLine = int32_t(n);
  cache.modified = 1;
  return 0;
}

void LineCacheSaveAtExit() { LineCacheSelect(LineCache(), nullptr); }

void LineCacheGetText(const DynString& name, double n, DynString& out) {
  DynString resolved = name;
  if (!PackResolveName(resolved)) return;
  LineCacheGet(resolved.data, LineNumber(n), out);
}

void LineCacheGetInt(const DynString& name, double n, int32_t& out) {
  DynString resolved = name;
  if (!PackResolveName(resolved)) return;
  DynString text;
  LineCacheGet(resolved.data, LineNumber(n), text);
  // As the C runtime's atoi: the low 32 bits of the long it reads.
  out = int32_t(std::strtol(text.data, nullptr, 10));
}

void LineCacheGetNumber(const DynString& name, double n, double& out) {
  DynString resolved = name;
  if (!PackResolveName(resolved)) return;
  DynString text;
  LineCacheGet(resolved.data, LineNumber(n), text);
  out = std::strtod(text.data, nullptr);
}

void LineCacheSetText(const DynString& name, double n, const DynString& text) {
  LineCacheSet(name.data, LineNumber(n), text);
}

void LineCacheSetNumber(const DynString& name, double n, double value) {
  LineCacheSet(name.data, LineNumber(n), StrFromNumber(value));
}

void LineCacheStateReset() {
  TextLineCache& cache = LineCache();
  cache.modified = 0;  // dropped, never written back
  LineCacheSelect(cache, nullptr);
}
